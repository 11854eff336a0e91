#!/usr/bin/env bash
# Runs one test program on its own X server with two side-by-side monitors.
set -euo pipefail
for d in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] || { display=$d; break; }
done
Xvfb ":$display" -screen 0 3840x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
if [ "${VELLORA_ONE_MONITOR:-0}" != 1 ]; then
    xrandr --setmonitor '*LEFT' 1920/508x1080/286+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null
fi
export QT_QPA_PLATFORM=xcb
"$@"
