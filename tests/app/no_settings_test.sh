#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# no_settings_test.sh PROGRAM CLOSE_WINDOW
# A whole run of PROGRAM on a private X server, as a user makes it: the window comes up, File >
# Open File... shows the file dialog, Escape cancels it, and the window is closed. Run under strace
# with a new, empty home folder, the run must leave that folder empty and must look at nothing under
# ~/.config, ~/.local or ~/.cache but what the toolkit's libraries read of the desktop's own set-up
# there: fontconfig's configuration, cache and fonts, the X compose table and Qt's logging rules.
# Nothing of the program's or of Qt's own state (QtProject.conf, a Veltrana.conf) may be read.
set -u
program=$1
close_window=$2
. "$(dirname "$0")/../support/private_x.sh" settings
for tool in xdotool strace; do
  command -v "$tool" >/dev/null || fail "$tool is not installed, so the run cannot be watched"
done
start_x

home=$work/home
mkdir -p "$home" "$work/run"
(cd "$work/run" && exec env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$home" \
  QT_QPA_PLATFORM=xcb strace -f -qq -e trace=%file -o "$work/trace" "$program") >"$work/program.log" 2>&1 &
apid=$!
started+=("$apid")

# wait_window NAME: the id of the visible window of that name.
wait_window() {
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$apid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
main=$(wait_window Veltrana) || fail "the window did not come up: $(cat "$work/program.log")"
xdotool windowfocus --sync "$main" key --delay 100 alt+f o
dialog=$(wait_window Open) || fail "File > Open File... showed no dialog"
xdotool windowfocus --sync "$dialog" key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 && fail "Escape did not cancel the dialog"
"$close_window" "$main" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$apid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$apid" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$apid" || fail "the run ended with status $?: $(cat "$work/program.log")"
[ -s "$work/run/FN1001.rlt" ] || fail "the run wrote no start-up files: was it traced?"

left=$(find "$home" -mindepth 1)
[ -z "$left" ] || fail "the run left files in the home folder: $left"

# Every call that names a path under the three folders, less the desktop set-up read as above.
quoted=$(printf '%s' "$home" | sed 's/[][\.*^$/]/\\&/g')
grep -E "\"$quoted/\.(config|local|cache)(/|\")" "$work/trace" >"$work/touched" || true
allowed="\"$quoted/(\.config/fontconfig|\.cache/fontconfig|\.local/share/fonts|\.config/XCompose\"|\.config/QtProject/qtlogging\.ini\")"
reading='^[0-9]+ +(access|faccessat2?|newfstatat|statx|stat|lstat|readlink|openat\(AT_FDCWD, "[^"]*", O_RDONLY)'
bad=$(grep -vE "$allowed" "$work/touched"; grep -E "$allowed" "$work/touched" | grep -vE "$reading")
[ -z "$bad" ] || fail "the run looked for or wrote settings:
$bad"
echo "a whole run left the home folder empty; under ~/.config, ~/.local and ~/.cache it only read" \
  "the desktop's font, compose and logging set-up ($(wc -l <"$work/touched") calls)"
