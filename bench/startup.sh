#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the programs against a bare Qt Widgets window built the same way.
#   bench/startup.sh [PROGRAM|all] [RUNS]
# PROGRAM defaults to all: bresvane and mirandol of the release build, and Debian's galculator
# (a GTK calculator, as a peer to compare with) when it is installed; RUNS to 30. Builds
# build/bench (Release) first, runs the bare window, each program and the floor alternately under
# one Xvfb, and prints the medians of three times from the process start, as a user sees a
# window come: its map, its first frame (the first drawing after the map) and the complete
# window (the last drawing before the screen rests), from the X server's damage events.
# The floor is a window with one label whose text is set and nothing measured, the least any
# window that shows a text does: the first frame and the complete window are compared with its.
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
else
    add_case "$(basename "$which")" rates "$(realpath "$which")"
fi
add_case "floor: one label set by hand, nothing measured" rates "$build/bin/one_text_window"
floor=$((${#programs[@]} - 1))
export QT_QPA_PLATFORM=xcb
# galculator keeps its settings in the user's folder: a scratch one, so that no run changes the
# user's and every run starts from the same.
export XDG_CONFIG_HOME="$work/config"
mkdir "$XDG_CONFIG_HOME"

# Xvfb now and then refuses a connection under load: such a run is tried again.
timed() {
    for _ in 1 2 3; do
        (cd "$1" && "$build/bin/map_timer" --frames "$2") && return 0
    done
    return 1
}
median() {
    printf '%s\n' "$@" | sort -g |
        awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
# The medians of the map, the first frame and the complete window, from lines of three times.
medians() {
    local column
    for column in 1 2 3; do
        # shellcheck disable=SC2046 # one time a word
        printf '%s ' "$(median $(printf '%s\n' "$@" | cut -d' ' -f"$column"))"
    done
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
        times[i]+="$(timed "${folders[$i]}" "${programs[$i]}"),"
    done
done

read -r bare_map bare_first bare_complete <<<"$(medians "${bare[@]}")"
IFS=, read -r -a floor_runs <<<"${times[$floor]}"
read -r _ floor_first floor_complete <<<"$(medians "${floor_runs[@]}")"
echo "runs: $runs, alternated; medians in ms from the process start"
row() {
    printf '%-50s %8s %12s %16s\n' "$@"
}
row "" map "first frame" "complete window"
row "bare Qt Widgets window" "$bare_map" "$bare_first" "$bare_complete"
for i in "${!programs[@]}"; do
    IFS=, read -r -a runs_of_case <<<"${times[$i]}"
    read -r map first complete <<<"$(medians "${runs_of_case[@]}")"
    row "${names[$i]}" "$map" "$first" "$complete"
    awk -v m="$map" -v f="$first" -v c="$complete" -v bm="$bare_map" -v ff="$floor_first" \
        -v fc="$floor_complete" 'BEGIN {
            printf "  ratios: map %.2f to the bare window; first frame %.2f, complete %.2f to the floor\n",
                m / bm, f / ff, c / fc
        }'
done
echo "target: first frame and complete window at most 1.05 of the floor's"
