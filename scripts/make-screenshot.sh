#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# make-screenshot.sh [PROGRAM]
# Remakes docs/main-window.png, the README's and the metainfo's picture: the main window as it
# starts (in a folder of its own, for its start-up files), on a private X server, cut from the screen.
# Needs the screenshot tool (SCREENSHOT, default /work/shared/tools/screenshot: xvfb, xdotool and
# imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/app/veltrana}")
shot=${SCREENSHOT:-/work/shared/tools/screenshot}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$shot" "$work/screen.png" --wait 2 -- "$program" >/dev/null)
# The screen is black around the window, which stands at the top left.
convert "$work/screen.png" -trim +repage -strip "$root/docs/main-window.png"
identify -format 'docs/main-window.png: %w x %h\n' "$root/docs/main-window.png"
