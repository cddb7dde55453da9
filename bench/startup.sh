#!/usr/bin/env bash
# Start-up time of the programs against a bare Qt Widgets window built the same way.
#   bench/startup.sh [PROGRAM|all] [RUNS]
# PROGRAM defaults to all: bresvane and mirandol of the release build; RUNS to 30. Builds
# build/bench (Release) first, runs the bare window and each program alternately under one Xvfb,
# and prints the medians and their ratios (time from process start to the first mapped window).
# The programs start in a scratch working folder that holds a rates file "Change.txt", as on
# every start of mirandol after its first: without one, its first window is the message that
# says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
which="${1:-all}"
runs="${2:-30}"

if [ "${STARTUP_UNDER_XVFB:-}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRESVANE_TESTS=OFF \
        -DBRESVANE_BENCH=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" \
        --target bresvane mirandol bare_window map_timer >/dev/null
    # One virtual screen for every run, so that every program meets the same X server.
    STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$which" "$runs"
fi

programs=()
if [ "$which" = all ]; then
    programs=("$build/bin/bresvane" "$build/bin/mirandol")
else
    programs=("$(realpath "$which")")
fi
export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '6.55957\r\n1.1\r\n1.95583\r\n' >"$work/Change.txt"
cd "$work"

# Xvfb now and then refuses a connection under load: such a run is tried again.
timed() {
    local attempt
    for attempt in 1 2 3; do
        "$build/bin/map_timer" "$1" && return 0
    done
    return 1
}
median() {
    printf '%s\n' "$@" | sort -g |
        awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}

timed "$build/bin/bare_window" >/dev/null # warm the caches once
for program in "${programs[@]}"; do
    timed "$program" >/dev/null
done
bare=()
declare -A times
for _ in $(seq "$runs"); do
    bare+=("$(timed "$build/bin/bare_window")")
    for program in "${programs[@]}"; do
        times[$program]+="$(timed "$program") "
    done
done

mb=$(median "${bare[@]}")
echo "runs: $runs, alternated, working folder with a Change.txt"
echo "bare Qt Widgets window: median ${mb} ms to the first mapped window"
for program in "${programs[@]}"; do
    # shellcheck disable=SC2086 # the times are separated by spaces on purpose
    mp=$(median ${times[$program]})
    echo "$(basename "$program"): median ${mp} ms to the first mapped window"
    awk -v p="$mp" -v b="$mb" -v n="$(basename "$program")" \
        'BEGIN {printf "%s ratio: %.2f (target: at most 1.00)\n", n, p / b}'
done
