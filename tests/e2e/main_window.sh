#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The real program in a real X server with a window manager: its main window has
# the caption, the client size and the colours of the design, and both "ВЫХОД"
# (also during a profile run) and the title bar's close end it with status 0.
# Usage: main_window.sh PATH-TO-spiral-insert
set -euo pipefail
PROGRAM=$1
source "$(dirname "$0")/xsession.sh"

TITLE="изменяем угол поворота"
EXIT_FACE=(11 424 "#FF0000") # a pixel of "ВЫХОД" clear of its caption and focus frame

# Starts the program and waits until the window manager holds its window and
# the window has painted; sets APP_PID and WIN.
start_program() {
  "$PROGRAM" 2>/dev/null &
  APP_PID=$!
  WIN=$(window_id "$TITLE") || fail "no window titled \"$TITLE\""
  for _ in $(seq 100); do
    wmctrl -l | grep -qi "^$(printf '0x%08x' "$WIN") " &&
      [ "$(pixel "$WIN" "${EXIT_FACE[0]}" "${EXIT_FACE[1]}")" = "${EXIT_FACE[2]}" ] && return 0
    sleep 0.1
  done
  fail "the window never finished its first paint"
}

# Waits up to 20 s for the program to end and checks its exit status.
expect_exit_zero() {
  local how=$1 state status
  for _ in $(seq 200); do
    state=$(ps -o stat= -p "$APP_PID" || true)
    case $state in Z* | "") break ;; esac
    sleep 0.1
  done
  case $state in Z* | "") ;; *) fail "$how: the program is still running" ;; esac
  status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || fail "$how: exit status $status"
  window_gone "$TITLE" || fail "$how: the window is still shown"
}

# expect_pixel X Y #RRGGBB WHAT
expect_pixel() {
  local got
  got=$(pixel "$WIN" "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at ($1, $2) is $got, expected $3"
}

# A fingerprint of the buttons' column, to see that a click has taken effect.
buttons_look() { import -window "$WIN" -crop 130x200+8+248 -depth 8 rgb:- 2>/dev/null | md5sum; }

xsession_start

start_program
size=$(client_size "$WIN")
[ "$size" = "792x471" ] || fail "client area is $size, expected 792x471"
expect_pixel 11 264 "#80FF80" "ПРОФИЛЬ"
expect_pixel 452 32 "#FFE0C0" "the angle box"
expect_pixel 500 300 "#FFFFFF" "the background right of the picture"
[ "$(pixel "$WIN" 150 100)" != "#FFFFFF" ] || fail "no schematic at the top-left"
click_at "$WIN" 72 424
expect_exit_zero "ВЫХОД"

start_program
wmctrl -i -c "$WIN"
expect_exit_zero "title-bar close"

# In the middle of a profile run, which takes several seconds: "ПРОФИЛЬ"
# greys out and the focus moves on once the run has started.
start_program
before=$(buttons_look)
click_at "$WIN" 72 264
for _ in $(seq 50); do [ "$(buttons_look)" != "$before" ] && break; sleep 0.1; done
[ "$(buttons_look)" != "$before" ] || fail "ПРОФИЛЬ started no run"
click_at "$WIN" 72 424
expect_exit_zero "ВЫХОД during a run"

echo "PASS: main window"
