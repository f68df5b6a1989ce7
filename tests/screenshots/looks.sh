#!/bin/bash
# Screenshots of every hair style and of accessories worn, each from the
# front, at three quarters and in profile, for looking at by eye (software
# GL, about ten seconds a look). From the repository root after make build:
#   tests/screenshots/looks.sh [OUTDIR]
# Each look runs in a fresh save folder that owns every item and wears the
# look (the worn-items file, one "item_N###category" line per layer).
set -u
out=$(realpath -m "${1:-looks}")
. "$(dirname "$0")/owned_save.sh"
mkdir -p "$out"

# look NAME "LAYER=ITEM ..." CAMERA: CAMERA is "head" (the make-up close-up)
# or "shoes" (the shoes' close-up) or "full" (the full view).
look() {
    local name=$1 layers=$2 camera=$3
    local save work; save=$(mktemp -d); work=$(mktemp -d)
    local worn=("item_0###6" "item_0###1" "item_0###3" null###0 null###0 "item_0###5" null###0 null###0 null###0 null###0 null###0 null###0)
    for l in $layers; do worn[${l%%=*}]=${l#*=}; done
    owned_save "$save" "${worn[@]}"
    local taps=""
    [ "$camera" = head ] && taps='tap "Category_7"\nseconds 1\ntap "item0_0"'
    [ "$camera" = shoes ] && taps='tap "Category_5"\nseconds 1\ntap "item0_'"${4:-0}"'"'
    sed "s/@TAPS@/$taps/; s/@NAME@/$name/g" "$root/tests/screenshots/look.atl" > "$work/look.atl"
    (cd "$out" && "$game" --headless --render gl --content "$content" --save-dir "$save" --now 2026-12-23T12:00:00 \
        --online no --cameras 1 --script "$work/look.atl" > "$work/log.txt" 2>&1) || { echo "$name failed:"; tail -3 "$work/log.txt"; }
    rm -rf "$save" "$work"
}

for k in 0 1 2 3 4 5 6 7 8 9; do look "hair$k" "0=item_$k###6" head; done
# Accessories by their index in the Accessories category (4): layer 7
# earrings and necklaces, layer 8 hats and glasses, layer 4 bags.
for k in 7 14 16 21 26 32; do look "earrings$k" "7=item_$k###4 0=item_2###6" head; done
# Big hoops with every hair style: the ears stay clear.
for h in 0 1 3 4 5 6 7 8 9; do look "hoops_hair$h" "7=item_16###4 0=item_$h###6" head; done
for k in 2 8 13 19 28 34; do look "necklace$k" "7=item_$k###4" head; done
for k in 3 9 22 29 5 11 18 25; do look "head$k" "8=item_$k###4" head; done
for k in 0 4 6 12 17 20 24; do look "bag$k" "4=item_$k###4" full; done
look pumps "5=item_2###5" shoes 2
echo "looks in $out"
