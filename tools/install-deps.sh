#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Quick when everything is present: apt-get runs only for missing packages.
set -euo pipefail

# One package a line: append new ones at the end.
PACKAGES="
qt6-base-dev
qt6-multimedia-dev
qt6-svg-dev
libsqlite3-dev
cmake
ninja-build
g++
pkg-config
googletest
libgtest-dev
libbenchmark-dev
xvfb
x11-xserver-utils
x11-utils
xdotool
imagemagick
fonts-crosextra-carlito
fonts-wine
gstreamer1.0-plugins-base
gstreamer1.0-plugins-good
gstreamer1.0-libav
gstreamer1.0-tools
ffmpeg
bible-kjv-text
tango-icon-theme
zip
libxml2-utils
qt6-image-formats-plugins
libemf2svg-dev
libwmf-dev
clang
libclang-rt-14-dev
llvm-14
xdg-utils
libreoffice-impress
libreoffice-dev
openbox
libxcb1-dev
libxcb-damage0-dev
"

# Installed without their recommendations: those would add a Java runtime and further GStreamer
# plugin sets, which change what the program's media players load at start.
LEAN="libreoffice-impress libreoffice-dev openbox"

# One dpkg query for the whole list (the same facts as dpkg -s); a package counts as present
# only when its status is "install ok installed", not when just its configuration remains.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null \
    | awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' || true)
missing=()
for pkg in $PACKAGES; do
    if ! grep -qx -- "$pkg" <<<"$installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi

"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
full=()
lean=()
for pkg in "${missing[@]}"; do
    if grep -qx -- "$pkg" <<<"${LEAN// /$'\n'}"; then lean+=("$pkg"); else full+=("$pkg"); fi
done
if [ ${#full[@]} -gt 0 ]; then
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${full[@]}"
fi
if [ ${#lean[@]} -gt 0 ]; then
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${lean[@]}"
fi
