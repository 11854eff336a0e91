#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (build-sanitize/ unless VELLORA_SANITIZE_BUILD_DIR says otherwise) and runs every test
# with leak detection on. The libraries carry libFuzzer's coverage too, so the fuzzers
# (tests/fuzz, run by tools/run-fuzz.sh) link against this same build; with --fuzzers only
# they are built, and no test runs. VELLORA_JOBS caps the build's and the tests' parallel jobs
# (all processors unless it says otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build="${VELLORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
jobs="${VELLORA_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELLORA_SANITIZE=ON -DVELLORA_BUILD_BENCH=OFF -DVELLORA_BUILD_FUZZERS=ON ${VELLORA_SANITIZE_CMAKE_ARGS:-}
if [ "${1:-}" = "--fuzzers" ]; then
    cmake --build "$build" --parallel "$jobs" --target vellora_fuzzers
    exit 0
fi
cmake --build "$build" --parallel "$jobs"

# The tests make the demo installation themselves (the make_demo fixture), sanitized as well.
. "$root/tools/sanitizer-env.sh"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
