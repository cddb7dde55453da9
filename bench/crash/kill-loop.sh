#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Crash-safe saving, shown: kills (SIGKILL) a process that saves a vehicle workbook in a loop,
# at random moments, and after each kill checks that the file still reads, with our engine and
# with xlrd, and holds the value of the last completed save or of the save under way. What a
# kill leaves beside the workbook stays there for the next save to clean up; after the last kill
# one save runs to its end, and whatever is still beside the workbook then is counted.
#
#   bench/crash/kill-loop.sh BUILD_DIR [KILLS] [WORKBOOK]
#
# BUILD_DIR is a build with -DBRESVANE_BENCH=ON (bench_xls saves and reads); KILLS defaults
# to 1000; WORKBOOK to the Excel 97 vehicle file saved by LibreOffice. Not run in CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="$1/bin/bench_xls"
kills="${2:-1000}"
source="${3:-$root/tests/data/xls/vehicule-rempli_libreoffice_biff8-excel97.xls}"
[ -x "$bench" ] || { echo "no $bench: build with -DBRESVANE_BENCH=ON" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/vehicule.xls"
cp "$source" "$file"
chmod 644 "$file"

xlrd_value() {
    /usr/bin/python3 - "$1" <<'PY'
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name("TableA")
print(repr(sheet.cell_value(1, 13)))
PY
}

saves=0 damaged=0 wrong=0 most=0
declare -A seen=()
previous=$("$bench" --print-saved "$file")
for ((k = 1; k <= kills; k++)); do
    "$bench" --save-loop "$file" >"$work/log" 2>/dev/null &
    saver=$!
    # A random moment: 0 to 59 ms into the loop, whose single save takes a few milliseconds.
    sleep "0.0$(printf '%02d' $((RANDOM % 60)))"
    kill -KILL "$saver" 2>/dev/null || true
    wait "$saver" 2>/dev/null || true
    # Each saver numbers its saves from 1: the file holds the last one it completed, or the next
    # one if the rename won the race with the kill before "saved" was printed; when none
    # completed, the value before, or 1.
    done_here=$(grep -c '^saved' "$work/log" || true)
    saves=$((saves + done_here))
    if [ "$done_here" -gt 0 ]; then
        allowed=("$done_here" "$((done_here + 1))")
    else
        allowed=("$previous" 1)
    fi
    # Each kill counts once, whichever reader finds the fault.
    is_damaged=0
    is_wrong=0
    ours=$("$bench" --print-saved "$file" 2>/dev/null) || { is_damaged=1; ours=""; }
    theirs=$(xlrd_value "$file" 2>/dev/null) || { is_damaged=1; theirs=""; }
    if [ -n "$ours" ]; then
        [ "$ours" = "${allowed[0]}" ] || [ "$ours" = "${allowed[1]}" ] || is_wrong=1
        [ -z "$theirs" ] || [ "$theirs" = "$ours.0" ] || [ "$theirs" = "$ours" ] || is_wrong=1
        previous="$ours"
    fi
    damaged=$((damaged + is_damaged))
    wrong=$((wrong + is_wrong))
    # Anything but the workbook and the log in the folder was left behind by a kill; it stays.
    here=0
    for extra in "$work"/* "$work"/.[!.]*; do
        [ -e "$extra" ] || [ -L "$extra" ] || continue
        case "$extra" in
        "$file" | "$work/log") ;;
        *) here=$((here + 1)) && seen["$extra"]=1 ;;
        esac
    done
    [ "$here" -le "$most" ] || most=$here
done
"$bench" --save-once "$file" >/dev/null
final=$("$bench" --print-saved "$file" 2>/dev/null) || final="unreadable"
remaining=0
for extra in "$work"/* "$work"/.[!.]*; do
    [ -e "$extra" ] || [ -L "$extra" ] || continue
    case "$extra" in
    "$file" | "$work/log") ;;
    *) remaining=$((remaining + 1)) ;;
    esac
done
echo "kills: $kills, completed saves: $saves, damaged files: $damaged," \
    "wrong values: $wrong, temporary files left by kills: ${#seen[@]}" \
    "(at most $most at once), left after a last save to its end: $remaining" \
    "(the workbook then holds $final)"
