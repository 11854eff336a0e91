#!/bin/sh
# Redraws the committed pictures of resources/ (see ../LICENCES.md for their sources).
# Needs Qt 6 (Gui, Svg), tango-icon-theme, and apt-get to fetch the wallpaper photographs
# (package lomiri-wallpapers-16.04, downloaded only, not installed). PHOTOS=<folder> skips the
# download when the photographs are already unpacked.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$here" -B "$work/build" -G Ninja >/dev/null
ninja -C "$work/build" >/dev/null

photos=${PHOTOS:-}
if [ -z "$photos" ]; then
    (cd "$work" && apt-get download lomiri-wallpapers-16.04 >/dev/null 2>&1)
    dpkg-deb -x "$work"/lomiri-wallpapers-16.04_*.deb "$work/photos"
    photos="$work/photos/usr/share/backgrounds"
fi

QT_QPA_PLATFORM=offscreen "$work/build/vlgenerate" --tango /usr/share/icons/Tango --photos "$photos" --out "$out"
