#!/usr/bin/env bash
# Installs what is missing, builds Kronvakt and starts it in a data folder:
# ~/Kronvakt by default (created when missing), or the folder given. The
# program keeps its two files, kronbudg and kronkass, in that folder.
set -euo pipefail
source "$(dirname "$0")/common.sh"

data_dir=${1:-$HOME/Kronvakt}
install_missing "${build_packages[@]}"
build -DKRONVAKT_TESTS=OFF >/dev/null
mkdir -p "$data_dir"
cd "$data_dir"
exec "$build_dir/app/kronvakt"
