#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# desktop_open_test.sh
# On a machine where the package is installed, opens a sample file as a desktop does: the file's
# type must be the package's (xdg-mime and gio), the desktop entry its default application, and
# `gio open x.rlt` (the entry's Exec with %f) must start the window with x.rlt drawn: the window's
# picture is, pixel for pixel, the one `veltrana-cli render x.rlt` draws, and its class the menu
# entry's. The menu entry's launcher given a relative name must draw the same. Needs xvfb,
# xdg-utils, libfile-mimeinfo-perl, libglib2.0-bin, shared-mime-info, desktop-file-utils, x11-apps
# and x11-utils.
set -u
here=$(cd "$(dirname "$0")" && pwd)
type=application/x-veltrana-samples
. "$here/../support/private_x.sh" open

# A sine, unlike the curve the program draws at start; in a folder whose name leaves the eighth
# character from the end of the full name a letter (page "XY").
mkdir -p "$work/home" "$work/files"
veltrana-cli sample --curve 6 -o "$work/files/x.rlt" || fail "veltrana-cli could not write x.rlt"
veltrana-cli render "$work/files/x.rlt" --page XY -o "$work/expected.bmp" || fail "veltrana-cli could not draw x.rlt"

found=$(xdg-mime query filetype "$work/files/x.rlt")
[ "$found" = "$type" ] || fail "xdg-mime query filetype x.rlt gives '$found', not $type"
echo "xdg-mime query filetype x.rlt: $found"
found=$(gio info -a standard::content-type "$work/files/x.rlt" | sed -n 's/^ *standard::content-type: //p')
[ "$found" = "$type" ] || fail "gio info gives x.rlt the type '$found', not $type"
found=$(xdg-mime query default "$type")
[ -n "$found" ] || fail "xdg-mime knows no application for $type: $(gio mime "$type" 2>&1)"
echo "xdg-mime query default $type: $found"

start_x

# The main window's X id once it is mapped (its size tells it from the hidden windows).
main_window() {
  xwininfo -root -tree | awk '/"Veltrana": \(/ && / 778x/ { print $1 }' | while read -r id; do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
  done | head -n 1
}

# opened HOW COMMAND...: COMMAND must bring up the window with x.rlt drawn; the window then ends.
opened() {
  local how=$1 id= pid
  shift
  # gio returns once it has started the program; the launcher becomes the program.
  (cd "$work/files" && HOME=$work/home exec "$@") >"$work/start.log" 2>&1 &
  started+=($!)
  for _ in $(seq 100); do
    id=$(main_window)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || fail "$how: no window came up in 20 seconds: $(cat "$work/start.log")"
  pid=$(xprop -id "$id" _NET_WM_PID | awk '{ print $3 }')
  # An X shell puts the window with the menu entry whose StartupWMClass is the window's class.
  local class wanted
  class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/*.desktop)
  [ -n "$class" ] && [ "$class" = "$wanted" ] || fail "$how: the window's class '$class' is not the menu entry's '$wanted'"
  # The file is opened once the window is up; its error box would stand over the window.
  local result=1
  for _ in $(seq 25); do
    sleep 0.2
    xwd -id "$id" -silent >"$work/window.xwd" || continue
    "$here/picture_in_window.pl" "$work/window.xwd" "$work/expected.bmp" >"$work/match.log" && { result=0; break; }
  done
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  for _ in $(seq 50); do [ -z "$(main_window)" ] && break; sleep 0.1; done
  [ $result -eq 0 ] || fail "$how: the window does not show x.rlt: $(cat "$work/match.log")"
  echo "$how: $(cat "$work/match.log")"
}

opened "gio open x.rlt" gio open "$work/files/x.rlt"
[ -s "$work/home/Veltrana/FN1001.rlt" ] || fail "gio open did not start the program in ~/Veltrana"
opened "the menu entry's launcher with x.rlt" /usr/libexec/veltrana/veltrana-desktop x.rlt
echo "the desktop opens sample files in the window"
