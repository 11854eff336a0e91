#!/usr/bin/env bash
# Installs, builds with warnings as errors, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export VELLORA_CMAKE_ARGS="-DVELLORA_WERROR=ON ${VELLORA_CMAKE_ARGS:-}"
bash "$root/tools/build.sh"
build="${VELLORA_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
