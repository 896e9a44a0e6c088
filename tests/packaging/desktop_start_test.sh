#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# desktop_start_test.sh LAUNCHER_TEMPLATE PROGRAM
# Starts PROGRAM on a private X server (the xcb platform, as on a desktop) twice: through the menu
# entry's launcher, which must make ~/Veltrana and leave the start-up sample files there and not in
# the home folder, and from a terminal, which must leave them in the current directory. Each start
# must keep its window open.
set -u
template=$1
program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-desktop-XXXXXX")
xpid=
apid=
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
  exit 1
}

command -v Xvfb >/dev/null || fail "Xvfb is not installed (package xvfb), so the start on X cannot be tried"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

sed "s|@VELTRANA_PROGRAM@|$program|" "$template" >"$work/launcher"
chmod +x "$work/launcher"

# start DIRECTORY-TO-START-IN EXPECTED-FOLDER COMMAND...: the files must appear in EXPECTED-FOLDER
# while the program keeps running.
start() {
  local from=$1 expected=$2
  shift 2
  (cd "$from" && exec "$@") >"$work/program.log" 2>&1 &
  apid=$!
  for _ in $(seq 200); do
    [ -s "$expected/FN1001.rlt" ] && [ -s "$expected/FN2001.rlt" ] && break
    kill -0 "$apid" 2>/dev/null || fail "$* ended before writing its start-up files into $expected"
    sleep 0.1
  done
  [ -s "$expected/FN1001.rlt" ] && [ -s "$expected/FN2001.rlt" ] ||
    fail "$* wrote no FN1001.rlt and FN2001.rlt into $expected in 20 seconds"
  sleep 1
  kill -0 "$apid" 2>/dev/null || fail "$* did not keep its window open"
  kill "$apid"
  wait "$apid" 2>/dev/null
  apid=
}

# The home folder's hidden entries belong to the desktop's services (a D-Bus session started on
# demand leaves ~/.dbus), which differ from machine to machine; one is planted so that the check below
# holds whatever is installed. What the program writes is never hidden.
mkdir -p "$work/home/.cache" "$work/elsewhere"
HOME=$work/home start "$work/elsewhere" "$work/home/Veltrana" "$work/launcher"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the desktop start wrote into the directory it was started from"
[ "$(ls "$work/home")" = Veltrana ] || fail "the desktop start left files in the home folder: $(ls "$work/home")"
strays=$(find "$work/home" -path "$work/home/Veltrana" -prune -o -type f \( -name '*.rlt' -o -name '*.bmp' -o -name '*.txt' \) -print)
[ -z "$strays" ] || fail "the desktop start left its files outside ~/Veltrana: $strays"
# A second desktop start finds its folder there.
rm "$work"/home/Veltrana/*.rlt
HOME=$work/home start "$work/elsewhere" "$work/home/Veltrana" "$work/launcher"

mkdir -p "$work/terminal"
HOME=$work/home start "$work/terminal" "$work/terminal" "$program"
echo "desktop and terminal starts write where they should"
