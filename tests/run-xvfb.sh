#!/usr/bin/env bash
# Runs one test program on its own X server with two side-by-side monitors.
set -euo pipefail
# The server picks a free display itself and writes its number, so parallel runs never collide.
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$numberFile"' EXIT
for _ in $(seq 200); do [ -s "$numberFile" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
if [ "${VELLORA_ONE_MONITOR:-0}" != 1 ]; then
    xrandr --setmonitor '*LEFT' 1920/508x1080/286+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null
fi
export QT_QPA_PLATFORM=xcb
"$@"
