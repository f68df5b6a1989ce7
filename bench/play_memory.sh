#!/bin/sh
# The memory peak (maximum resident set) of a play-through
# (bench/play_through.atl: enter, open every category, dress 20 items) with
# the null renderer and with offscreen GL.
# usage: bench/play_memory.sh BUILD_DIR
build=${1:-build}
here=$(dirname "$0")
if [ ! -x /usr/bin/time ]; then echo "play_peak_memory: /usr/bin/time is not installed (apt-get install time)"; exit 0; fi
for render in null gl; do
  save=$(mktemp -d)
  kb=$(/usr/bin/time -f %M "$build/app/atelier" --headless --render "$render" --content "$build/content" \
         --save-dir "$save" --now 2026-03-02T10:00:00 --online no --cameras 0 \
         --script "$here/play_through.atl" 2>&1 >/dev/null | tail -1)
  rm -rf "$save"
  echo "play_peak_memory/$render ${kb} KB"
done
