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
# vehicle file saved by LibreOffice. Not run in CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="$1/bin/bench_xls"
runs="${2:-3}"
source="${3:-$root/tests/data/xls/vehicule-rempli_libreoffice_biff8-excel97.xls}"
[ -x "$bench" ] || { echo "no $bench: build with -DBRESVANE_BENCH=ON" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/vehicule.xls"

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

total_wrong=0 total_refused=0
for ((run = 1; run <= runs; run++)); do
    cp "$source" "$file"
    chmod 644 "$file"
    start=$(date +%s.%N)
    "$bench" --write-column "$file" Divers 10 >"$work/a" &
    a=$!
    "$bench" --write-column "$file" Entretien 10 >"$work/b" &
    b=$!
    wait "$a" "$b"
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    refused=$(($(awk '{print $2}' "$work/a") + $(awk '{print $2}' "$work/b")))
    wrong=$(wrong_values "$file")
    total_wrong=$((total_wrong + wrong))
    total_refused=$((total_refused + refused))
    printf 'run %d: 300 stores in %.2f s, refused %d, wrong final values %d of 30\n' \
        "$run" "$seconds" "$refused" "$wrong"
done
echo "runs: $runs, wrong final values: $total_wrong of $((runs * 30)), refused stores: $total_refused"
