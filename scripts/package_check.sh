#!/usr/bin/env bash
# Builds Kronvakt's package as a user does (scripts/build_package.sh) and checks
# the result: the install tree of `cmake --install`, the desktop entry and
# AppStream data through their validators, the .deb (its files, its
# dependencies, no maintainer scripts, lintian, the hardening),
# and, as root, the .deb installed with apt-get: the installed program is
# started through its menu entry's Exec line under Xvfb in a fresh home, must
# create ~/Kronvakt and open its window there, and is removed again.
# Run by scripts/test.sh; needs what scripts/common.sh lists.
set -euo pipefail
source "$(dirname "$0")/common.sh"

package_build=${KRONVAKT_PACKAGE_BUILD_DIR:-$build_dir-package}
app_id=se.kronvakt.Kronvakt
work=$(mktemp -d)
fail() {
  echo "FAIL: package check: $*" >&2
  exit 1
}

# --- The package as the README tells a user to build it: scripts/build_package.sh,
# a hardened Release build for /usr and its .deb.
bash "$repo_root/scripts/build_package.sh" "$package_build" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "scripts/build_package.sh"; }
# The window's caption comes from the form's own table, through this tool.
cmake --build "$package_build" --target kronvakt_form_facts >"$work/facts.log" ||
  { cat "$work/facts.log"; fail "the form facts tool"; }
export KRONVAKT_FORM_FACTS=$package_build/ui/kronvakt_form_facts
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$package_build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in the build"
deb=$(tail -n 1 "$work/build.log")
[ "$deb" = "$package_build/kronvakt_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb" ] && [ -f "$deb" ] ||
  fail "scripts/build_package.sh names no .deb of version $version but '$deb'"
# The report module goes into the multiarch library folder, where ldconfig
# has no business.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$package_build/CMakeCache.txt")
[ "$libdir" = "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" ] ||
  fail "the library folder is '$libdir', not the multiarch one"
# The tests' own report library is not built without the tests.
! grep -q 'kronvakt_qt_reports_direct' "$package_build/build.ninja" ||
  fail "the build without tests builds kronvakt_qt_reports_direct"

# The files a user gets, below the prefix.
expected_files() {
  cat <<LIST
bin/kronvakt
$libdir/kronvakt/libkronvakt_reports.so
share/applications/$app_id.desktop
share/doc/kronvakt/changelog.gz
share/doc/kronvakt/copyright
share/icons/hicolor/128x128/apps/$app_id.png
share/icons/hicolor/16x16/apps/$app_id.png
share/icons/hicolor/256x256/apps/$app_id.png
share/icons/hicolor/32x32/apps/$app_id.png
share/icons/hicolor/48x48/apps/$app_id.png
share/icons/hicolor/64x64/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/man1/kronvakt.1.gz
share/metainfo/$app_id.metainfo.xml
LIST
}

# --- cmake --install into a staging folder.
stage=$work/stage
cmake --install "$package_build" --prefix "$stage/usr" >/dev/null
(cd "$stage/usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
expected_files | LC_ALL=C sort >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "the install tree differs from the list above"
[ "$("$stage/usr/bin/kronvakt" --version)" = "Kronvakt $version" ] ||
  fail "the installed program does not tell its version $version"
for size in 16 32 48 64 128 256; do
  file "$stage/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}px icon is not $size x $size"
done

# --- The validators, and one version everywhere.
desktop_file=$stage/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop_file" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$stage/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream data names no release $version"
[ "$(dpkg-parsechangelog -l "$repo_root/packaging/changelog" -S Version)" = "$version" ] ||
  fail "packaging/changelog does not start with version $version"
grep -qx "Icon=$app_id" "$desktop_file" || fail "the desktop entry names another icon"
manual_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$stage/usr/share/man/man1/kronvakt.1.gz" 2>&1 >/dev/null)
[ -z "$manual_warnings" ] || fail "the manual page has faults: $manual_warnings"

# --- The .deb, from the same install rules.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the .deb's files differ from the list above"
# No maintainer scripts: nothing in the package needs ldconfig or anything else run.
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | xargs)
[ "$control_files" = "control md5sums" ] || fail "the .deb's control part holds $control_files"
depends=$(dpkg-deb -f "$deb" Depends)
# libzip4: the import reads .xlsx statements with it.
for package in "$layout_font_package" libqt6widgets6 libc6 libzip4; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "the .deb does not depend on $package: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-translations-l10n qt6-wayland; do
  [[ ", $recommends," == *", $package"[\ ,]* ]] || fail "the .deb does not recommend $package: $recommends"
done
# Lintian: no error, no warning, and none of its hardening tags (some of them
# are only information).
lint_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || lint_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lint_status" = 0 ] || fail "lintian finds errors or warnings in $deb"
! grep -q '^[EWI]: kronvakt: hardening-' "$work/lintian.log" || fail "lintian finds the build not hardened"
# devscripts' hardening-check, when installed, on the program and its module.
# Control-flow protection is not asked for: Debian 12's C start files carry no
# CET mark, so no program linked here can have it.
if command -v hardening-check >/dev/null; then
  unpacked=$work/unpacked
  dpkg-deb -x "$deb" "$unpacked"
  hardening-check --nocfprotection "$unpacked/usr/bin/kronvakt" || fail "hardening-check of the program"
  # The module takes the program's functions, and its own copies of memcpy,
  # memset and memmove have sizes the compiler proves, so it has no checked
  # call for hardening-check to find: its objects are checked to be compiled
  # with fortification instead.
  hardening-check --nocfprotection --nofortify "$unpacked/usr/$libdir/kronvakt/libkronvakt_reports.so" ||
    fail "hardening-check of the report module"
  grep -A3 'build qt/CMakeFiles/kronvakt_qt_overview.dir/overview_window.cpp.o' "$package_build/build.ninja" |
    grep -q -- '-D_FORTIFY_SOURCE=2' || fail "the report module's parts are not built with fortification"
else
  echo "package check: hardening-check (devscripts) is not installed; lintian's hardening tags only"
fi
# cpack refuses to pack any other build than that one.
wrong_build=$work/wrong-build
cmake -S "$repo_root" -B "$wrong_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRONVAKT_TESTS=OFF >/dev/null
if (cd "$wrong_build" && cpack -G DEB) >"$work/wrong-cpack.log" 2>&1; then
  fail "cpack packs a build for /usr/local"
fi
grep -q 'scripts/build_package.sh' "$work/wrong-cpack.log" || { cat "$work/wrong-cpack.log"; fail "cpack's refusal names no recipe"; }
! ls "$wrong_build"/*.deb >/dev/null 2>&1 || fail "cpack left a .deb of a build for /usr/local"

# --- Installed with apt-get and started as from the menu (root only: it
# changes the machine; skipped when kronvakt is installed already).
if [ "$(id -u)" -ne 0 ]; then
  echo "package check: installing the .deb needs root; skipped"
  echo "PASS: package check (without installing)"
  exit 0
fi
exec 9>/tmp/kronvakt-package-install.lock
flock 9
if dpkg-query -W -f='${Status}' kronvakt 2>/dev/null | grep -q 'install ok installed'; then
  echo "package check: kronvakt is installed on this machine already; not installing over it"
  echo "PASS: package check (without installing)"
  exit 0
fi
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
installed=
# On any failure the package is removed again.
remove_package() { [ -z "$installed" ] || "${apt_get[@]}" remove -y -qq kronvakt >/dev/null || true; }
trap 'stop_screen; remove_package' EXIT
installed=yes
"${apt_get[@]}" install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get cannot install $deb"; }

program=/usr/bin/kronvakt
shots=$work/shots
log=$work/program.log
mkdir -p "$shots"
source "$repo_root/tests/e2e/driver.sh"
start_screen

# The desktop entry's Exec line, split as a launcher splits it: quotes are
# removed, nothing is expanded, field codes are dropped.
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
mapfile -t launch < <(xargs printf '%s\n' <<<"$exec_line" | grep -v '^%[a-zA-Z]$')
[ "${launch[0]}" = kronvakt ] || fail "the Exec line starts ${launch[0]}, not kronvakt"
fresh_home=$work/home
mkdir -p "$fresh_home"

# launch_from_menu: starts the Exec line in the fresh home, from /.
launch_from_menu() {
  (cd / && env -i PATH=/usr/bin:/bin HOME="$fresh_home" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    LD_PRELOAD="$faketime_library" FAKETIME="@2026-03-15 12:00:00" "${launch[@]}" >>"$log" 2>&1) &
  app_pid=$!
}
[ "$(PATH=/usr/bin:/bin command -v kronvakt)" = "$program" ] || fail "kronvakt is not $program"

# First start in a home without ~/Kronvakt: the folder is made, the first
# budget post asked for and written there; then the program ends.
launch_from_menu
answer_dialog "INFORMATION     (fil saknas)"
for answer in ut 2026 Familj Hyra 5000; do
  answer_dialog "INFORMATION skapa första Budget fil" "$answer"
done
answer_dialog "Information"
wait_exit
[ -f "$fresh_home/Kronvakt/kronbudg" ] || fail "the first start made no ~/Kronvakt/kronbudg"
for stray in / "$fresh_home"; do
  [ ! -e "$stray/kronbudg" ] || fail "the program wrote kronbudg into $stray"
done

# Second start: the cash file is made and the window opens in ~/Kronvakt.
launch_from_menu
answer_dialog "INFORMATION     (fil saknas)"
answer_dialog "Information"
window=$(wait_window "$(main_title)")
[ -f "$fresh_home/Kronvakt/kronkass" ] || fail "the second start made no ~/Kronvakt/kronkass"
# The desktop ties the window to its menu entry through the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")
xdotool search --classname "^$wm_class\$" | grep -qx "$window" ||
  fail "the window's class is not $wm_class, as the desktop entry says"
import -window "$window" "$shots/installed.png"
echo "package check: the installed window: $shots/installed.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

"${apt_get[@]}" remove -y -qq kronvakt >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get cannot remove kronvakt"; }
installed=
[ ! -e "$program" ] || fail "$program is left after removing the package"
echo "PASS: package check: installed, started from the menu entry into ~/Kronvakt, removed"
