#!/usr/bin/env bash
# Builds the fuzzers in the sanitizer build (tools/run-sanitized.sh --fuzzers), then each target
# first replays its committed inputs (tests/fuzz/<target>/corpus and crashes), then fuzzes for
# VELLORA_FUZZ_SECONDS (20) seconds, a few targets at once. A crash leaves its input in
# <build>/fuzz-out/; copy it into the target's crashes/ folder once it is mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VELLORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
seconds="${VELLORA_FUZZ_SECONDS:-20}"
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
bash "$root/tools/run-sanitized.sh" --fuzzers
out="$build/fuzz-out"
rm -rf "$out"
mkdir -p "$out"

. "$root/tools/sanitizer-env.sh"

run_target() {
    local program=$1 seconds=$2 root=$3 out=$4
    local name
    name=$(basename "$program")
    name=${name#fuzz_}
    local inputs="$root/tests/fuzz/$name"
    local work="$out/$name-corpus"
    mkdir -p "$work"
    local committed=()
    for folder in "$inputs/corpus" "$inputs/crashes"; do
        [ -d "$folder" ] && committed+=("$folder")
    done
    # Replay: every committed input once, without fuzzing.
    if ! "$program" -runs=0 "${committed[@]}" >"$out/$name.replay.log" 2>&1; then
        echo "fuzz: $name fails on a committed input (see $out/$name.replay.log)" >&2
        tail -40 "$out/$name.replay.log" >&2
        return 1
    fi
    if ! "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
        -artifact_prefix="$out/$name-" "$work" "$inputs/corpus" >"$out/$name.log" 2>&1; then
        echo "fuzz: $name found a crash (input and log in $out)" >&2
        tail -40 "$out/$name.log" >&2
        return 1
    fi
    echo "fuzz: $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$name.log" | awk '{print $2}') runs, no crash"
}
export -f run_target

targets=$(find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ -z "$targets" ]; then
    echo "fuzz: no fuzz targets in $build/tests/fuzz" >&2
    exit 1
fi
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$root" "$out"
