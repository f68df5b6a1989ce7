#!/bin/bash
# Screenshots of the framing, for looking at by eye (software GL, a few
# minutes in all): the full view at 1280x720, 1024x768 and 2520x1080, and at
# each shape every close-up the camera glides to, with an item of its layer
# put on (hair, top, bottoms, dress, hand bag, belt, necklace, hat, glasses,
# shoes, make-up, eyes, skin). From the repository root after make build:
#   tests/screenshots/framing.sh [OUTDIR]
# Each run starts from a fresh save folder that owns every item and wears
# the default look with big hoops and a hand bag.
set -u
out=$(realpath -m "${1:-framing}")
. "$(dirname "$0")/owned_save.sh"
mkdir -p "$out"

# run SCREEN "TAPS AND SCREENSHOTS" (script lines, \n between them)
run() {
    local screen=$1 body=$2
    local save work; save=$(mktemp -d); work=$(mktemp -d)
    owned_save "$save" "item_0###6" "item_0###1" "item_0###3" null###0 "item_0###4" "item_0###5" null###0 "item_16###4" \
        null###0 null###0 null###0 null###0
    printf 'frames 5\ntap "Interfejs splash ekran_1"\nwait "Camera intro" inactive 5\nseconds 1\n%b\n' "$body" > "$work/framing.atl"
    (cd "$out" && "$game" --headless --render gl --screen "$screen" --content "$content" --save-dir "$save" \
        --now 2026-12-23T12:00:00 --online no --cameras 1 --script "$work/framing.atl" > "$work/log.txt" 2>&1) ||
        { echo "$screen failed:"; tail -3 "$work/log.txt"; }
    rm -rf "$save" "$work"
}

# "CATEGORY TILE NAME": the tile tapped in the category's strip; the camera
# glide takes a few seconds.
closeUps=("6 1 hair" "1 1 top" "3 1 bottoms" "0 2 dress" "4 0 bag" "4 1 belt" "4 2 necklace" "4 5 hat" "4 3 glasses"
          "5 2 shoes" "7 1 makeup" "8 1 eyes" "9 1 skin")
for screen in 1280x720 1024x768 2520x1080; do
    body="screenshot \"full_$screen.png\""
    for c in "${closeUps[@]}"; do
        set -- $c
        body="$body\ntap \"Category_$1\"\nseconds 1\ntap \"item0_$2\"\nseconds 6\nscreenshot \"$3_$screen.png\""
    done
    run "$screen" "$body"
done
echo "framing in $out"
