#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) in their own folder, build-asan/, and runs them there. Any report
# fails the run. Extra arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"

asan_dir=${KRONVAKT_ASAN_DIR:-$repo_root/build-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$repo_root" -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKRONVAKT_TESTS=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$asan_dir" --parallel "${KRONVAKT_JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# No leak is suppressed: the widget tests run clean with Qt on the offscreen
# platform. Should a third-party library need one, name it in a suppressions
# file here (LSAN_OPTIONS=suppressions=...), with a comment saying why.
ctest --test-dir "$asan_dir" -L unit --output-on-failure --parallel "$(nproc)" "$@"
