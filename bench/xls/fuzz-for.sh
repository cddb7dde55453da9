#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs both workbook fuzz targets (the reader, and the write-and-read-again round trip) for a
# given time each, from the corpus in the tree, and reports their runs and what they found.
#
#   bench/xls/fuzz-for.sh [SECONDS_EACH]     (default 600)
#
# Builds them with clang and libFuzzer in build/fuzz-long; findings go to a folder printed at
# the end, never into the tree. Not run in CI, whose own run is 20 seconds of the reader.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-600}"
build="$root/build/fuzz-long"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBRESVANE_FUZZ=ON -DBRESVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_xls_reader fuzz_xls_roundtrip --parallel 2 >/dev/null
findings="$(mktemp -d)"
for target in fuzz_xls_reader fuzz_xls_roundtrip; do
    scratch="$(mktemp -d)"
    status=0
    "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$findings/$target-" \
        "$scratch" "$root/fuzz/corpus/xls_reader" >"$findings/$target.log" 2>&1 || status=$?
    rm -rf "$scratch"
    runs=$(grep -o 'Done [0-9]* runs' "$findings/$target.log" | grep -o '[0-9]*' || echo "?")
    found=$(find "$findings" -name "$target-*" | wc -l)
    echo "$target: $runs runs in ${seconds}s, exit $status, findings $found"
done
echo "logs and findings: $findings"
