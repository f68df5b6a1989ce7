#!/usr/bin/env bash
# Runs one scenario script through `atelier --headless` with a fresh save
# folder and checks the exit code.
#   run.sh ATELIER EXPECTED_EXIT SCRIPT CONTENT_DIR [CONTENT_DIR…]
# The first CONTENT_DIR that holds more than CMake's own files is used (the
# built content folder once the content build has filled it, as atelier's
# own default does). Extra options come from a first line "# args: …";
# every line "# output: TEXT" must appear in what atelier prints, and every
# "# file: NAME" must be a non-empty file afterwards in the working folder, a
# fresh one the script runs in (relative dump and screenshot files land
# there).
# A line "# restart" (or "# restart: OPTIONS") splits the script into parts
# that run one after another, each its own atelier process on the same save
# folder: a restart of the game. OPTIONS are added to that part's command
# line after the args line. A part that exits non-zero ends the run with its
# exit code; the dump is the last part's. Each part sees the whole script
# with the other parts' lines blanked, so line numbers in messages are the
# script's own.
# On a mismatch both folders and the state dump at exit are kept and named.
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
atelier=$(absolute "$1") expected=$2 script=$(absolute "$3")
shift 3
content=""
for dir in "$@"; do
  if [ -n "$(ls -A "$dir" 2>/dev/null | grep -Ev '^(CMakeFiles|CTestTestfile\.cmake|cmake_install\.cmake|Makefile|build\.ninja)$')" ]; then
    content=$(cd "$dir" && pwd)
    break
  fi
done
if [ -z "$content" ]; then
  echo "run.sh: none of the content folders holds content: $*" >&2
  exit 1
fi

args=$(sed -n '1s/^#[[:space:]]*args:[[:space:]]*//p' "$script")
save=$(mktemp -d "${TMPDIR:-/tmp}/atelier-scenario.XXXXXX")
work="$save.work"
out="$save.out"
mkdir -p "$work"

dump="$save.dump.json"
# Scenarios are deterministic: a fixed clock, no network, a fixed device
# memory, one synthetic camera instead of the machine's. An option that the
# args or restart line gives replaces its default (atelier refuses an option
# given twice).
defaults=(--now 2026-12-23T12:00:00 --online no --memory-mb 4096 --cameras 1 --dump "$dump")
# The defaults that `$1` (the part's own options) does not give, into `chosen`.
choose_defaults() {
  local given=" $1 " i
  chosen=()
  for ((i = 0; i < ${#defaults[@]}; i += 2)); do
    case "$given" in
      *" ${defaults[i]} "* | *" ${defaults[i]}="*) ;;
      *) chosen+=("${defaults[i]}" "${defaults[i + 1]}") ;;
    esac
  done
}
# The parts: part k is the script with every line outside part k blanked.
restart='^#[[:space:]]*restart[[:space:]]*(:.*)?$'
parts=$(grep -cE "$restart" "$script")
parts=$((parts + 1))
: >"$out"
rc=0
for ((k = 1; k <= parts; k++)); do
  part="$script"
  extra=""
  if [ "$parts" -gt 1 ]; then
    part="$save.$(basename "$script" .atl).part$k.atl"
    awk -v k="$k" -v re="$restart" '$0 ~ re { n++; print ""; next }
                   { print (n + 1 == k ? $0 : "") }' "$script" >"$part"
    [ "$k" -gt 1 ] && extra=$(grep -E "$restart" "$script" |
      sed -n "$((k - 1))s/^#[[:space:]]*restart[[:space:]]*:\{0,1\}[[:space:]]*//p")
    echo "run.sh: part $k of $parts${extra:+ ($extra)}" >>"$out"
  fi
  choose_defaults "$args $extra"
  # shellcheck disable=SC2086  # the args and restart lines are split into words on purpose
  (cd "$work" && "$atelier" --headless --content "$content" --save-dir "$save" "${chosen[@]}" \
    --script "$part" $args $extra) >>"$out" 2>&1
  rc=$?
  [ "$rc" -ne 0 ] && break
done
cat "$out"

ok=1
if [ "$rc" -ne "$expected" ]; then
  echo "run.sh: $(basename "$script") exited with $rc, expected $expected" >&2
  ok=0
fi
while IFS= read -r want; do
  if ! grep -qF -- "$want" "$out"; then
    echo "run.sh: the output lacks: $want" >&2
    ok=0
  fi
done < <(sed -n 's/^#[[:space:]]*output:[[:space:]]*//p' "$script")

while IFS= read -r want; do
  if [ ! -s "$work/$want" ]; then
    echo "run.sh: the file $want was not written" >&2
    ok=0
  fi
done < <(sed -n 's/^#[[:space:]]*file:[[:space:]]*//p' "$script")

if [ "$ok" -eq 1 ]; then
  rm -rf "$save" "$work" "$out" "$dump" "$save".*.part*.atl
  exit 0
fi
echo "run.sh: kept the save folder $save, the working folder $work and the dump $dump" >&2
exit 1
