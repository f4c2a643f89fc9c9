#!/usr/bin/env bash
# Installs what is missing, builds Kronvakt and starts it in a data folder:
# ~/Kronvakt by default (created when missing), or the folder given. The
# program keeps its two files, kronbudg and kronkass, in that folder.
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [ $# -ge 1 ]; then
  data_dir=$1
elif [ -n "${HOME:-}" ]; then
  data_dir=$HOME/Kronvakt
else
  echo "start.sh: HOME is not set; pass the data folder: bash scripts/start.sh FOLDER" >&2
  exit 2
fi
install_missing "${build_packages[@]}"
# Quiet when it works; the whole output when it does not.
build_log=$(mktemp)
if ! build -DKRONVAKT_TESTS=OFF >"$build_log" 2>&1; then
  cat "$build_log" >&2
  rm -f "$build_log"
  echo "start.sh: the build failed (output above)" >&2
  exit 1
fi
rm -f "$build_log"
mkdir -p "$data_dir"
cd "$data_dir"
exec "$build_dir/app/kronvakt"
