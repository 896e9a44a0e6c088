#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# first_showing_wm.sh TEST-PROGRAM
# Runs the window-place test on a private X server under a window manager (twm), where a
# window's frame is only known after the window manager has drawn it. On a busy machine the
# window manager's framing can race the program's start-up, so a failed run is tried again on a
# new server, up to three runs in all; a placement that is wrong every time still fails.
set -u
program=$1
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (package xvfb)" >&2; exit 1; }
command -v twm >/dev/null || { echo "FAIL: twm is not installed (package twm)" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "FAIL: xwininfo is not installed (package x11-utils)" >&2; exit 1; }

# One run on a new X server and window manager; its exit status is the test program's.
run_once() (
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltrana-places-XXXXXX")
  xpid=
  wpid=
  cleanup() {
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
  }
  trap cleanup EXIT
  fail() { echo "FAIL: $*" >&2; exit 1; }
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>"$work/xvfb.log" &
  xpid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(cat "$work/display")
  # The system's configuration, not the user's (twm reads ~/.twmrc first).
  HOME=$work twm >"$work/twm.log" 2>&1 &
  wpid=$!
  # twm makes its own windows only once it has taken over the screen; a window shown before that
  # is never framed, so wait for them.
  taken=0
  for _ in $(seq 200); do
    kill -0 "$wpid" 2>/dev/null || fail "twm did not start: $(cat "$work/twm.log")"
    xwininfo -root -children 2>/dev/null | grep -q '^ *[1-9][0-9]* child' && { taken=1; break; }
    sleep 0.05
  done
  [ $taken -eq 1 ] || fail "twm did not take over the screen: $(cat "$work/twm.log")"
  QT_QPA_PLATFORM=xcb "$program"
)

for attempt in 1 2 3; do
  run_once && exit 0
  echo "run $attempt of 3 failed" >&2
done
exit 1
