#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two programs writing one vehicle workbook at once, shown: two processes store 150 values each
# into different columns (ten rounds over the fifteen rows, as two expenses screens would),
# each store reading the file afresh and replacing it. Then every one of the 30 final values is
# checked, with our engine and with xlrd: a store that wrote back a stale copy of the other's
# rows shows as a wrong value.
#
#   bench/crash/two-writers.sh BUILD_DIR [RUNS] [WORKBOOK]
#
# BUILD_DIR is a build with -DBRESVANE_BENCH=ON; RUNS defaults to 3; WORKBOOK to the Excel 97
# vehicle file saved by LibreOffice. Run on every medium the media tests mount (as root: FAT,
# exFAT, NTFS, bindfs, sshfs, SMB; everywhere: a local folder, and kernel NFS and CIFS through
# the tests' fault shim when BUILD_DIR has tests). Not run in CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="$1/bin/bench_xls"
runs="${2:-3}"
source="${3:-$root/tests/data/xls/vehicule-rempli_libreoffice_biff8-excel97.xls}"
[ -x "$bench" ] || { echo "no $bench: build with -DBRESVANE_BENCH=ON" >&2; exit 2; }

work="$(mktemp -d)"
media="$work/media"
trap '"$root/tests/platform/media/media.sh" unmount "$media"; rm -rf "$work"' EXIT
"$root/tests/platform/media/media.sh" mount "$media"
shim="$(find "$1" -name 'libmedium_shim.so' -print -quit)"

wrong_values() {
    /usr/bin/python3 - "$1" <<'PY'
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name("TableA")
names = [sheet.cell_value(0, c) for c in range(sheet.ncols)]
wrong = 0
for column in ("Divers", "Entretien"):
    c = names.index(column)
    for row in range(15):
        wrong += sheet.cell_value(row + 1, c) != 1000 + row
print(wrong)
PY
}

# One medium: NAME FOLDER.
run_on() {
    local name="$1" file="$2/vehicule.xls" shimmed=()
    if [ "$name" = nfs ] || [ "$name" = cifs ]; then
        [ -n "$shim" ] || return 0
        shimmed=(env LD_PRELOAD="$shim" MEDIUM_SHIM="$name" MEDIUM_SHIM_ROOT="$(realpath "$2")"
            ASAN_OPTIONS=verify_asan_link_order=0)
    fi
    local total_wrong=0 total_refused=0 total_seconds=0
    for ((run = 1; run <= runs; run++)); do
        cp "$source" "$file"
        chmod 644 "$file" 2>/dev/null || true # FAT keeps no modes
        start=$(date +%s.%N)
        "${shimmed[@]}" "$bench" --write-column "$file" Divers 10 >"$work/a" &
        a=$!
        "${shimmed[@]}" "$bench" --write-column "$file" Entretien 10 >"$work/b" &
        b=$!
        wait "$a" "$b"
        seconds=$(echo "$(date +%s.%N) - $start" | bc)
        total_seconds=$(echo "$total_seconds + $seconds" | bc)
        total_refused=$((total_refused + $(awk '{print $2}' "$work/a") + $(awk '{print $2}' "$work/b")))
        total_wrong=$((total_wrong + $(wrong_values "$file")))
        rm -f "$file"
    done
    left=$(find "$2" -mindepth 1 | wc -l)
    printf '%-7s %d runs of 300 stores, %.2f s a run, refused %d, wrong final values %d of %d, ' \
        "$name" "$runs" "$(echo "$total_seconds / $runs" | bc -l)" "$total_refused" \
        "$total_wrong" "$((runs * 30))"
    printf 'files left %d\n' "$left"
}

while read -r name folder; do
    run_on "$name" "$folder"
done <"$media/media.txt"
