#!/usr/bin/env bash
# Installs, builds, makes the demo installation beside the program and starts Vellora on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
build="${VELLORA_BUILD_DIR:-$root/build}"
bash "$root/tools/make-demo.sh" "$build"
exec "$build/console/Vellora"
