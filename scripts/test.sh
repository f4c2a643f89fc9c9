#!/usr/bin/env bash
# Installs what is missing (also what the tests need), builds Kronvakt with
# its tests and runs every test with ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}"
build -DKRONVAKT_TESTS=ON
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" "$@"

# The whole run (no ctest arguments, as in CI) also runs the unit tests under
# the sanitizers and the bounded fuzz run.
if [ $# -eq 0 ]; then
  bash "$repo_root/scripts/sanitizers.sh"
  bash "$repo_root/scripts/fuzz.sh"
fi
