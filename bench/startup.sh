#!/usr/bin/env bash
# Start-up time of a program against a bare Qt Widgets window built the same way.
#   bench/startup.sh [PROGRAM] [RUNS]
# PROGRAM defaults to bresvane of the release build; RUNS to 30. Builds build/bench (Release)
# first, runs both programs alternately under one Xvfb, and prints the medians and their ratio
# (time from process start to the first mapped window).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRESVANE_TESTS=OFF \
    -DBRESVANE_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null

program="$(realpath "${1:-$build/bin/bresvane}")"
runs="${2:-30}"
export QT_QPA_PLATFORM=xcb

measure() {
    cd "$(dirname "$program")"
    local bare=() prog=()
    "$build/bin/map_timer" "$build/bin/bare_window" >/dev/null # warm the caches once
    "$build/bin/map_timer" "$program" >/dev/null
    # Xvfb now and then refuses a connection under load: such a run is tried again.
    timed() {
        local attempt
        for attempt in 1 2 3; do
            "$build/bin/map_timer" "$1" && return 0
        done
        return 1
    }
    for _ in $(seq "$runs"); do
        bare+=("$(timed "$build/bin/bare_window")")
        prog+=("$(timed "$program")")
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
    local mb mp
    mb=$(median "${bare[@]}")
    mp=$(median "${prog[@]}")
    echo "runs: $runs"
    echo "bare Qt Widgets window: median ${mb} ms to the first mapped window"
    echo "$(basename "$program"): median ${mp} ms to the first mapped window"
    awk -v p="$mp" -v b="$mb" 'BEGIN {printf "ratio: %.2f (target: at most 1.30)\n", p / b}'
}

if [ "${STARTUP_UNDER_XVFB:-}" = 1 ]; then
    measure
else
    # One virtual screen for every run, so that both programs meet the same X server.
    STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$runs"
fi
