#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the programs against a bare Qt Widgets window built the same way.
#   bench/startup.sh [PROGRAM|all] [RUNS]
# PROGRAM defaults to all: bresvane and mirandol of the release build, and Debian's galculator
# (a GTK calculator, as a peer to compare with) when it is installed; RUNS to 30. Builds
# build/bench (Release) first, runs the bare window and each program alternately under one Xvfb,
# and prints the medians and their ratios (time from process start to the first mapped window).
# "all" ends with the floor: a window with one label whose text is set and nothing measured,
# the least any window that shows a text does before it maps.
# The programs start in a scratch working folder that holds a rates file "Change.txt", as on
# every start of mirandol after its first; "all" also starts mirandol in an empty folder, as on
# its first start, where its first window is the message saying that the file is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
which="${1:-all}"
runs="${2:-30}"

if [ "${STARTUP_UNDER_XVFB:-}" != 1 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRESVANE_TESTS=OFF \
        -DBRESVANE_BENCH=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" \
        --target bresvane mirandol bare_window one_text_window map_timer >/dev/null
    # One virtual screen for every run, so that every program meets the same X server.
    STARTUP_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$which" "$runs"
fi

# Each case is a working folder and a program; the bare window starts in the first folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/rates" "$work/empty"
printf '6.55957\r\n1.1\r\n1.95583\r\n' >"$work/rates/Change.txt"
names=()
folders=()
programs=()
add_case() {
    names+=("$1")
    folders+=("$work/$2")
    programs+=("$3")
}
if [ "$which" = all ]; then
    add_case bresvane rates "$build/bin/bresvane"
    add_case mirandol rates "$build/bin/mirandol"
    add_case "mirandol, first start without Change.txt" empty "$build/bin/mirandol"
    if command -v galculator >/dev/null; then
        add_case "galculator (peer)" rates "$(command -v galculator)"
    fi
    add_case "floor: one label set by hand, nothing measured" rates "$build/bin/one_text_window"
else
    add_case "$(basename "$which")" rates "$(realpath "$which")"
fi
export QT_QPA_PLATFORM=xcb
# galculator keeps its settings in the user's folder: a scratch one, so that no run changes the
# user's and every run starts from the same.
export XDG_CONFIG_HOME="$work/config"
mkdir "$XDG_CONFIG_HOME"

# Xvfb now and then refuses a connection under load: such a run is tried again.
timed() {
    local attempt
    for attempt in 1 2 3; do
        (cd "$1" && "$build/bin/map_timer" "$2") && return 0
    done
    return 1
}
median() {
    printf '%s\n' "$@" | sort -g |
        awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}

timed "$work/rates" "$build/bin/bare_window" >/dev/null # warm the caches once
for i in "${!programs[@]}"; do
    timed "${folders[$i]}" "${programs[$i]}" >/dev/null
done
bare=()
times=()
for _ in $(seq "$runs"); do
    bare+=("$(timed "$work/rates" "$build/bin/bare_window")")
    for i in "${!programs[@]}"; do
        times[$i]+="$(timed "${folders[$i]}" "${programs[$i]}") "
    done
done

mb=$(median "${bare[@]}")
echo "runs: $runs, alternated"
echo "bare Qt Widgets window: median ${mb} ms to the first mapped window"
for i in "${!programs[@]}"; do
    # shellcheck disable=SC2086 # the times are separated by spaces on purpose
    mp=$(median ${times[$i]})
    echo "${names[$i]}: median ${mp} ms to the first mapped window"
    awk -v p="$mp" -v b="$mb" 'BEGIN {printf "  ratio: %.2f (target: at most 0.80)\n", p / b}'
done
