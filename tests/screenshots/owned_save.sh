# Sourced by the by-hand screenshot scripts: where the built game and its
# content are, and a save folder that owns every item of the catalog.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
game=$root/build/app/atelier content=$root/build/content
# Every thumbnail named in the catalog marks its item as bought.
owned=$(grep -o 'thumbnail="[^"]*"' "$content/XML/FinishSingleApp1.xml" | cut -d'"' -f2 |
        sed 's/.*/"&": {"int": 1}/' | paste -sd,)

# owned_save DIR WORN...: DIR wears WORN (the worn-items file, one
# "item_N###category" or null###0 line per layer) and owns every item, past
# the first start and the daily reward.
owned_save() {
    local dir=$1; shift
    printf '%s\n' "$@" > "$dir/DressedItem.txt"
    echo "{\"saveTxtDressed000\": {\"int\": 1}, \"isFirstStart\": {\"int\": 1}, \"dayNotification\": {\"int\": 30}, $owned}" > "$dir/prefs.json"
}
