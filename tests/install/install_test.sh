#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix as `cmake --install --prefix` does for a user, and
# checks the installed tree: every file in its place and nothing else, desktop entries and
# metainfo that their validators accept, bresvane's lookups finding the installed template and
# the installed mirandol from another working folder (not the build folder, though it is on the
# search path), and each installed program coming up with its first window mapped.
#   install_test.sh BUILD LOCATE_INSTALLED MAP_TIMER APPSTREAM_PREFIX
set -euo pipefail
build="$1"
locate_installed="$2"
map_timer="$3"
appstream_prefix="$4"

scratch="$(realpath "$(mktemp -d)")"
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
# What the programs and the validators keep for the user (settings, caches) stays in the scratch
# folder: a test run leaves the user's own folders as they were.
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$scratch/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/bresvane bin/mirandol
    lib/bresvane/printing.so
    share/bresvane/pournf.mod
    share/applications/bresvane.desktop share/applications/mirandol.desktop
    "share/metainfo/$appstream_prefix.bresvane.metainfo.xml"
    "share/metainfo/$appstream_prefix.mirandol.metainfo.xml"
    share/man/man1/bresvane.1.gz share/man/man1/mirandol.1.gz
)
for program in bresvane mirandol; do
    expected+=("share/icons/hicolor/scalable/apps/$program.svg")
    for side in 16 22 24 32 48 64 128 256; do
        expected+=("share/icons/hicolor/${side}x$side/apps/$program.png")
    done
done
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
[ "$installed" = "$wanted" ] ||
    fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
for program in bresvane mirandol; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
    grep -qx "Exec=$program" "$prefix/share/applications/$program.desktop" ||
        fail "$program.desktop does not start $program"
done
# Printing is a module loaded with the first print: no start loads Qt's print support, and each
# program looks for the module where it is installed, from its own folder.
for program in bresvane mirandol; do
    ! readelf -d "$prefix/bin/$program" | grep -q 'libQt6PrintSupport' ||
        fail "$program loads Qt's print support at start"
    grep -qaF '../lib/bresvane/printing.so' "$prefix/bin/$program" ||
        fail "$program does not look for the printing module in lib/bresvane"
done
for symbol in printPictureOnPrinter printModuleBuild; do
    nm -D --defined-only "$prefix/lib/bresvane/printing.so" | grep -qw "$symbol" ||
        fail "the printing module does not export $symbol"
done
desktop-file-validate "$prefix"/share/applications/*.desktop ||
    fail "desktop-file-validate refuses a desktop entry"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "appstreamcli refuses a metainfo file: $(appstreamcli validate --no-net \
        "$prefix"/share/metainfo/*.metainfo.xml)"

# A user's folder, as a desktop menu starts the programs in: no template, a rates file.
home="$scratch/home"
mkdir "$home"
printf '6.55957\r\n1.1\r\n1.95583\r\n' >"$home/Change.txt"
cd "$home"

# bresvane's lookups, run from beside the installed programs with the build folder, which holds
# a template and a mirandol too, on the search path.
cp "$locate_installed" "$prefix/bin/"
found="$(PATH="/usr/bin:/bin:$build/bin" "$prefix/bin/$(basename "$locate_installed")")"
rm "$prefix/bin/$(basename "$locate_installed")"
expected_found="template=$prefix/share/bresvane/pournf.mod
calculator=$prefix/bin/mirandol
messages="
[ "$found" = "$expected_found" ] || fail "the lookups found
$found
instead of
$expected_found"

# Each installed program on an X server of its own, which picks a free display itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -n1 "$scratch/display")" QT_QPA_PLATFORM=xcb
# Xvfb now and then refuses a connection under load: a program is started up to three times.
for program in bresvane mirandol; do
    mapped=0
    for _ in 1 2 3; do
        if PATH="/usr/bin:/bin" "$map_timer" "$prefix/bin/$program" >/dev/null; then
            mapped=1
            break
        fi
    done
    [ "$mapped" = 1 ] || fail "the installed $program mapped no window"
done
# A desktop that shows applications' menus in a panel of its own has a registrar of them on its
# session bus. The calculator keeps its menu bar in its window there: the window is as tall as
# on a desktop without one. Without the bar, the window shrinks in its first show; the program
# gives its windows their icon once its event loop runs, after that show, so the height is read
# once the icon is there.
calculator_height() {
    PATH="/usr/bin:/bin" "$prefix/bin/mirandol" 2>/dev/null &
    local calculator=$! height=""
    for _ in $(seq 100); do
        xprop -name Calculette _NET_WM_ICON 2>/dev/null | grep -q '=' && break
        sleep 0.1
    done
    height="$(xwininfo -name Calculette 2>/dev/null | awk '/Height:/ {print $2}')"
    kill "$calculator"
    wait "$calculator" 2>/dev/null || true
    echo "$height"
}
export -f calculator_height
export prefix
registrar='from gi.repository import Gio, GLib
Gio.bus_own_name(Gio.BusType.SESSION, "com.canonical.AppMenu.Registrar",
                 Gio.BusNameOwnerFlags.NONE, None, lambda *a: print("owned", flush=True), None)
GLib.MainLoop().run()'
heights="$(dbus-run-session -- bash -c '
    plain="$(calculator_height)"
    /usr/bin/python3 -c "$1" >"$2" &
    for _ in $(seq 100); do grep -q owned "$2" && break; sleep 0.1; done
    echo "$plain $(calculator_height)"
    kill %1' _ "$registrar" "$scratch/registrar" 2>/dev/null)"
read -r plain beside_registrar <<<"$heights"
[ -n "$plain" ] && [ "$plain" = "$beside_registrar" ] ||
    fail "the calculator's window is $beside_registrar pixels tall beside a menu registrar, \
$plain without one"

[ "$(ls -A "$home")" = Change.txt ] || fail "starting the programs left files: $(ls -A "$home")"
echo "installed into $prefix: files, validators, lookups and first windows as expected"
