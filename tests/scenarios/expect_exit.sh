#!/usr/bin/env bash
# Runs a command in a fresh temporary folder and checks its exit code exactly.
#   expect_exit.sh EXPECTED COMMAND [ARGS…]
set -u
expected=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/atelier-cli.XXXXXX")
(cd "$work" && "$@")
rc=$?
rm -rf "$work"
if [ "$rc" -ne "$expected" ]; then
  echo "expect_exit.sh: exited with $rc, expected $expected: $*" >&2
  exit 1
fi
