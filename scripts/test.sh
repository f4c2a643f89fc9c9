#!/usr/bin/env bash
# Installs what is missing (also what the tests need), builds Kronvakt with
# its tests and benchmarks and runs every test with ctest; then, unless ctest was given
# arguments (a chosen subset of tests), checks the package as it is shipped.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"
# The benchmarks are built too (not run), so that they never fall behind.
build -DKRONVAKT_TESTS=ON -DKRONVAKT_BENCH=ON
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" "$@"
if [ $# -eq 0 ]; then bash "$repo_root/scripts/package_check.sh"; fi

# The whole run (no ctest arguments, as in CI) also runs the unit tests under
# the sanitizers and the bounded fuzz run.
if [ $# -eq 0 ]; then
  bash "$repo_root/scripts/sanitizers.sh"
  bash "$repo_root/scripts/fuzz.sh"
fi
