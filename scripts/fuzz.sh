#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) in build-fuzz/ and runs each on its seed corpus in
# tests/fuzz/corpus/<target>/ for a bounded time: about a minute in all by
# default. New inputs go to a scratch folder, never into the committed
# corpus. A crash or a broken promise fails the run and leaves the input in
# build-fuzz/findings/.
#
#   bash scripts/fuzz.sh                           # CI: ~12 s a target
#   KRONVAKT_FUZZ_SECONDS=1800 bash scripts/fuzz.sh  # a longer run: 30 min a target
#   bash scripts/fuzz.sh handlers_fuzz             # only the named targets
set -euo pipefail
source "$(dirname "$0")/common.sh"

fuzz_dir=${KRONVAKT_FUZZ_DIR:-$repo_root/build-fuzz}
seconds=${KRONVAKT_FUZZ_SECONDS:-12}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(item_file_fuzz cp1252_fuzz conversions_fuzz post_readers_fuzz handlers_fuzz csv_writer_fuzz
  statement_readers_fuzz xml_scanner_fuzz archive_journal_fuzz)

cmake -S "$repo_root" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DKRONVAKT_TESTS=OFF -DKRONVAKT_FUZZ=ON >/dev/null
cmake --build "$fuzz_dir" --parallel "${KRONVAKT_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$fuzz_dir/findings"
total=0
failed=()
for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  log="$fuzz_dir/$target.log"
  status=0
  "$fuzz_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$fuzz_dir/findings/$target-" \
    "$scratch" "$repo_root/tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "fuzz: $target FAILED after ${runs:-?} executions (input in $fuzz_dir/findings/)"
    failed+=("$target")
    continue
  fi
  echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, no fault"
  total=$((total + ${runs:-0}))
done
echo "fuzz: $total executions in all"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults found by ${failed[*]}"
  exit 1
fi
