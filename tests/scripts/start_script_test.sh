#!/usr/bin/env bash
# scripts/start.sh tells what went wrong: without HOME and without a folder it
# says in one line what to pass; a failed build shows its error output.
set -uo pipefail
start=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# No HOME, no folder: one line naming what to pass, nothing built or started.
out=$(env -u HOME bash "$start" 2>&1)
rc=$?
[ "$rc" -ne 0 ] || fail "start.sh without HOME succeeded"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "more than one line without HOME: $out"
case $out in
  *"HOME"*"FOLDER"*) ;;
  *) fail "the line does not say what to pass: $out" ;;
esac

# A build that fails: its error output is shown.
touch "$work/not-a-folder"
out=$(KRONVAKT_BUILD_DIR="$work/not-a-folder" bash "$start" "$work/data" 2>&1)
rc=$?
[ "$rc" -ne 0 ] || fail "start.sh with a failing build succeeded"
printf '%s\n' "$out" | grep -q "not-a-folder" || fail "the build's error output is not shown: $out"
printf '%s\n' "$out" | grep -q "the build failed" || fail "no word that the build failed: $out"
[ -e "$work/data" ] && fail "the data folder was made although the build failed"
echo "PASS: start.sh reports its failures"
