# Shared by start.sh and test.sh: installing what is missing and building.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KRONVAKT_BUILD_DIR:-$repo_root/build}

# The font the window's fixed layout is drawn for. Named here only: the .deb's
# Depends takes it from this line (packaging/CMakeLists.txt reads it).
layout_font_package=fonts-liberation2
# Qt Charts draws the year overview; its CMake package needs Qt OpenGL's,
# which Debian ships apart from qt6-base-dev.
# libzip opens the banks' .xlsx statements for the import.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libzip-dev
  "$layout_font_package")
# What scripts/package_check.sh needs to build, validate and lint the .deb
# (devscripts for hardening-check).
package_packages=(dpkg-dev lintian devscripts desktop-file-utils appstream file man-db)
# clang-14 with its sanitizer runtimes and libFuzzer: the sanitizer and fuzz runs.
# weston and qt6-wayland: the session under Wayland, driven through the
# accessibility bus (dbus-daemon, at-spi2-core, python3-gi, gdbus).
test_packages=(libgtest-dev libx11-dev xvfb xauth x11-xserver-utils xdotool faketime imagemagick fonts-dejavu-core
  poppler-utils clang-14 libclang-rt-14-dev libfuzzer-14-dev libbenchmark-dev
  weston qt6-wayland dbus-daemon at-spi2-core python3-gi gir1.2-glib-2.0 libglib2.0-bin)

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
