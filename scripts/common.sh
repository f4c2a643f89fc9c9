# Shared by start.sh and test.sh: installing what is missing and building.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KRONVAKT_BUILD_DIR:-$repo_root/build}

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n fonts-liberation2)
test_packages=(libgtest-dev libx11-dev xvfb xauth xdotool faketime imagemagick fonts-dejavu-core poppler-utils)

# install_missing PACKAGE...: apt-get installs the packages not yet installed,
# through sudo when not root.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [CMAKE OPTION...]: configures (once) and builds everything.
build() {
  cmake -S "$repo_root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$build_dir" --parallel
}
