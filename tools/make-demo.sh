#!/usr/bin/env bash
# make-demo.sh BUILD_DIR: a complete demo installation for the program built in BUILD_DIR.
#   BUILD_DIR/console/KVARegData.xml   points the program (BUILD_DIR/console/Vellora) at
#   BUILD_DIR/demo/Vellora.db          the hymns, settings and song counter
#   BUILD_DIR/demo/resources/          Audio, Video, PowerPoint, Bibles (+ Backgrounds)
# Re-running rebuilds BUILD_DIR/demo from nothing. VELLORA_DEMO_SONGS=N adds N made-up songs.
set -euo pipefail

usage() { echo "usage: make-demo.sh BUILD_DIR" >&2; exit 2; }
[ $# -eq 1 ] || usage
[ -d "$1" ] || { echo "make-demo: no build folder $1" >&2; exit 1; }
build=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")" && pwd)
for tool in vl-make-demo vl-make-kjv; do
    if [ ! -x "$build/tools/$tool" ]; then
        echo "make-demo: $build/tools/$tool is missing: build the project first" >&2
        exit 1
    fi
done

exe="$build/console"
demo="$build/demo"
resources="$demo/resources"
warn() { echo "make-demo: warning: $*" >&2; }

rm -rf "$demo"
songs=()
if [ -n "${VELLORA_DEMO_SONGS:-}" ]; then
    songs=(--songs "$VELLORA_DEMO_SONGS")
fi
"$build/tools/vl-make-demo" --exe-dir "$exe" --data-dir "$demo" --force "${songs[@]}"

if [ -r /usr/lib/bible.data ]; then
    "$build/tools/vl-make-kjv" "$resources/Bibles/King James Version.db"
else
    warn "bible-kjv-text is not installed: no Bible file (tools/install-deps.sh installs it)"
fi

if command -v ffmpeg >/dev/null 2>&1; then
    ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
    # A rising C major scale, each note faded in and out so the joins do not click.
    note='floor(t/1.25)'
    ff -f lavfi -i "aevalsrc='0.4*sin(PI*mod(t,1.25)/1.25)*sin(2*PI*mod(t,1.25)*261.63*pow(2,(2*$note-gte($note,3)-gte($note,7))/12))':s=44100:d=10" \
        -c:a libmp3lame -b:a 128k "$resources/Audio/Morning Scale.mp3"
    ff -f lavfi -i testsrc=duration=10:size=640x360:rate=25 -f lavfi -i sine=frequency=440:duration=10 \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 96k -shortest \
        -movflags +faststart "$resources/Video/Test Pattern.mp4"
    # The picture that the hymn "Rock of Ages" names as its background.
    mkdir -p "$resources/Backgrounds"
    ff -f lavfi -i "nullsrc=s=1280x720,format=rgb24,geq=r='30+219*Y/H':g='60+157*Y/H':b='114+4*Y/H'" \
        -frames:v 1 -q:v 3 "$resources/Backgrounds/Dawn.jpg"
else
    warn "ffmpeg is not installed: no audio, video or background picture"
fi

if command -v zip >/dev/null 2>&1; then
    bash "$tools/make-presentation.sh" "$resources/PowerPoint/Welcome.pptx"
else
    warn "zip is not installed: no presentation"
fi

echo "make-demo: demo installation in $demo, application data in $exe/KVARegData.xml"
