#!/bin/sh
# Instructions per idle studio frame inside World::step (callgrind), with
# catalogs of 10, 1,000 and 100,000 items: the difference between runs of
# 300 and 600 counted frames, over 300, cancels start-up and settling.
# usage: bench/idle_instructions.sh BUILD_DIR   (needs valgrind; says so when missing)
build=${1:-build}
bin="$build/bench/bench_studio_frame"
if ! command -v valgrind >/dev/null 2>&1; then
  echo "idle_frame_instructions: valgrind is not installed (apt-get install valgrind)"; exit 0; fi
[ -x "$bin" ] || { echo "idle_frame_instructions: $bin is not built"; exit 1; }
out=$(mktemp -d)
total() {   # frames items -> the instructions counted inside World::step
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='eng::World::step(float)' \
    --callgrind-out-file="$out/cg" "$bin" --idle-frames="$1" --items="$2" >/dev/null 2>&1
  sed -n 's/^totals: //p' "$out/cg"
}
for items in 10 1000 100000; do
  a=$(total 300 "$items"); b=$(total 600 "$items")
  echo "idle_frame_instructions/catalog_items:$items $(( (b - a) / 300 ))"
done
rm -rf "$out"
