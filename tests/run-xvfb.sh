#!/usr/bin/env bash
# Runs one test program on its own X server with two side-by-side monitors.
# VELLORA_ONE_MONITOR=1 leaves one monitor; VELLORA_WM=openbox runs that window manager first,
# so frames, decorations and the manager's placement are real.
set -euo pipefail
# The server picks a free display itself and writes its number, so parallel runs never collide.
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
wm=
trap '[ -n "$wm" ] && kill $wm 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -f "$numberFile"' EXIT
for _ in $(seq 200); do [ -s "$numberFile" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
if [ "${VELLORA_ONE_MONITOR:-0}" != 1 ]; then
    xrandr --setmonitor '*LEFT' 1920/508x1080/286+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 1920/508x1080/286+1920+0 none >/dev/null
fi
case "${VELLORA_WM:-}" in
    "") ;;
    openbox)
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        # The manager is ready once it names itself on the root window.
        ready=0
        for _ in $(seq 200); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then ready=1; break; fi
            sleep 0.05
        done
        if [ $ready != 1 ]; then echo "run-xvfb: openbox did not start" >&2; exit 1; fi
        ;;
    *) echo "run-xvfb: unknown window manager '$VELLORA_WM'" >&2; exit 1 ;;
esac
export QT_QPA_PLATFORM=xcb
"$@"
