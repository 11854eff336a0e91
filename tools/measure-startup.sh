#!/usr/bin/env bash
# measure-startup.sh BUILD_DIR [RUNS]: times the real program's start under Xvfb with two monitors.
# For each case, RUNS starts (5 by default, interleaved across the cases) after one unmeasured
# warm-up, and the medians of: seconds from exec to the first frame of the main window
# ("shown") and to the user-interface thread's first quarter second without work ("idle"),
# resident and proportional memory at idle (MiB), and the CPU seconds the process used until
# then (all threads; on a loaded machine a steadier figure than the wall clock). The cases: an empty Qt Widgets window of
# the main window's size; Vellora on the demo installation; Vellora on the demo with 50,000
# made-up songs more; Vellora on the demo with a fresh home folder at every start (no caches).
# Installations are made once under BUILD_DIR/startup-measure; delete it to make them again.
set -euo pipefail

usage() { echo "usage: measure-startup.sh BUILD_DIR [RUNS]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
[ -d "$1" ] || { echo "measure-startup: no build folder $1" >&2; exit 1; }
build=$(cd "$1" && pwd)
runs=${2:-5}
tools=$(cd "$(dirname "$0")" && pwd)
for program in console/Vellora tools/vl-empty-window tools/vl-make-demo; do
    [ -x "$build/$program" ] || { echo "measure-startup: $build/$program is missing: build first" >&2; exit 1; }
done
for command in Xvfb xrandr xdpyinfo; do
    command -v "$command" >/dev/null || { echo "measure-startup: $command is missing (tools/install-deps.sh)" >&2; exit 1; }
done

work="$build/startup-measure"
mkdir -p "$work"

# An installation as make-demo.sh lays it out, in a build-like folder of its own with a copy of
# the program (it reads KVARegData.xml beside itself).
install() { # name songs
    local dir="$work/$1"
    if [ ! -f "$dir/demo/Vellora.db" ]; then
        rm -rf "$dir"
        mkdir -p "$dir/console"
        ln -s "$build/tools" "$dir/tools"
        VELLORA_DEMO_SONGS=$2 bash "$tools/make-demo.sh" "$dir" >/dev/null
    fi
    cp "$build/console/Vellora" "$dir/console/Vellora"
}
install demo ""
install songs50000 50000

numberFile=$(mktemp)
log=$(mktemp)
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$numberFile" "$log"
}
trap cleanup EXIT
for _ in $(seq 200); do [ -s "$numberFile" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xrandr --setmonitor '*LEFT' 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null

warmHome="$work/home"
mkdir -p "$warmHome"

# One start: prints "shown idle rss pss cpu" (seconds, seconds, MiB, MiB, seconds).
start() { # program home
    local t0 shown idle rss pss cpu
    : >"$log"
    t0=$(date +%s%N)
    env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$2" QT_QPA_PLATFORM=xcb \
        QT_LOGGING_RULES="vellora.startup.debug=true" "$1" 2>"$log" &
    pid=$!
    for _ in $(seq 6000); do
        grep -q 'vellora.startup: idle' "$log" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    if ! grep -q 'vellora.startup: idle' "$log"; then
        echo "measure-startup: $1 did not reach idle:" >&2
        cat "$log" >&2
        exit 1
    fi
    rss=$(awk '/^Rss:/ { print $2 / 1024 }' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 / 1024 }' "/proc/$pid/smaps_rollup")
    # utime and stime, the 14th and 15th fields, counted after the command name's parentheses.
    cpu=$(sed 's/.*) //' "/proc/$pid/stat" | awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($12 + $13) / hz }')
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    shown=$(awk -v t0="$t0" '/vellora.startup: shown/ { printf "%.3f", ($3 - t0) / 1e9 }' "$log")
    idle=$(awk -v t0="$t0" '/vellora.startup: idle/ { printf "%.3f", ($3 - t0) / 1e9 }' "$log")
    echo "$shown $idle $rss $pss $cpu"
}

cases=(empty demo songs50000 fresh)
run() { # case
    case $1 in
    empty) start "$build/tools/vl-empty-window" "$warmHome" ;;
    demo | songs50000) start "$work/$1/console/Vellora" "$warmHome" ;;
    fresh)
        rm -rf "$work/fresh-home"
        mkdir -p "$work/fresh-home"
        start "$work/demo/console/Vellora" "$work/fresh-home"
        ;;
    esac
}

for c in "${cases[@]}"; do run "$c" >/dev/null; done
declare -A results
for i in $(seq "$runs"); do
    # Each round starts with another case, so no case always follows the same one.
    for k in $(seq 0 $((${#cases[@]} - 1))); do
        c=${cases[$(((i + k) % ${#cases[@]}))]}
        results[$c]+="$(run "$c")"$'\n'
    done
    echo "measure-startup: round $i of $runs done" >&2
done

median() { # column
    sort -n -k"$1" | awk -v k="$1" '{ v[NR] = $k } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m }'
}
printf '%-34s %8s %8s %10s %10s %8s\n' case shown_s idle_s rss_MiB pss_MiB cpu_s
for c in "${cases[@]}"; do
    case $c in
    empty) label="empty Qt window" ;;
    demo) label="Vellora, demo installation" ;;
    songs50000) label="Vellora, demo + 50,000 songs" ;;
    fresh) label="Vellora, demo, fresh home folder" ;;
    esac
    rows=$(printf '%s' "${results[$c]}" | sed '/^$/d')
    printf '%-34s %8s %8s %10.1f %10.1f %8s\n' "$label" \
        "$(median 1 <<<"$rows")" "$(median 2 <<<"$rows")" "$(median 3 <<<"$rows")" "$(median 4 <<<"$rows")" \
        "$(median 5 <<<"$rows")"
done
