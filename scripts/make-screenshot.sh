#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# make-screenshot.sh [PROGRAM]
# Remakes docs/main-window.png, the README's and the metainfo's picture: the main window as it
# starts (in a folder of its own, for its start-up files), on a private X server, cut from the screen.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/app/veltrana}")
work=$(mktemp -d)
display=:$((300 + RANDOM % 600))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
(cd "$work" && exec env DISPLAY="$display" "$program" >/dev/null 2>&1) &
app=$!
for _ in $(seq 1 60); do
  DISPLAY=$display xdotool search --onlyvisible --name . >/dev/null 2>&1 && break
  sleep 0.25
done
sleep 2
DISPLAY=$display import -window root "$work/screen.png"
# The screen is black around the window, which stands at the top left.
convert "$work/screen.png" -trim +repage -strip "$root/docs/main-window.png"
identify -format 'docs/main-window.png: %w x %h\n' "$root/docs/main-window.png"
