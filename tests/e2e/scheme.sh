#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The scheme window on a real screen with a window manager, clicked as a person
# clicks it: "Основная схема" swaps the windows, "ДЫМОСОС" thins the red route
# line and turns green, "Закрыть" swaps back, the window cannot be resized, and
# its title bar's close brings the main window back as "Закрыть" does.
# Usage: scheme.sh PATH-TO-spiral-insert
set -euo pipefail
PROGRAM=$1
source "$(dirname "$0")/xsession.sh"

MAIN="изменяем угол поворота"
SCHEME="Основная схема"

# Client pixels of the scheme window: Picture1's inner area starts at (58, 10).
SMOKE_FACE="707 324"     # inside "ДЫМОСОС", left of its emblem
CLOSE_FACE="707 268"     # inside "Закрыть"
RED_ROW="690 430"        # a row across the red line, 30% of the way down
GREEN_POINT="562 386"    # the middle of the green line

# expect_pixel WINDOW X Y #RRGGBB WHAT
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5 at ($2, $3) is $got, expected $4"
}

# red_span WINDOW: how many pure red pixels lie on 21 pixels of a row across the red line.
red_span() {
  set -- "$1" $RED_ROW
  import -window "$1" -crop "21x1+$2+$3" -depth 8 txt:- 2>/dev/null | grep -c '#FF0000' || true
}

# open_scheme: clicks "Основная схема" and waits for the windows to swap; sets SCHEME_WIN.
open_scheme() {
  click_at "$MAIN_WIN" 72 384
  SCHEME_WIN=$(window_id "$SCHEME") || fail "no window titled \"$SCHEME\""
  window_gone "$MAIN" || fail "the main window stays shown with the scheme window"
  sleep 0.5 # let the first paint land
}

# expect_main_back WHAT: the scheme window is gone and the main window is back.
expect_main_back() {
  window_gone "$SCHEME" || fail "$1: the scheme window stays shown"
  MAIN_WIN=$(window_id "$MAIN") || fail "$1: the main window does not come back"
}

xsession_start
"$PROGRAM" 2>/dev/null &
APP_PID=$!
MAIN_WIN=$(window_id "$MAIN") || fail "no window titled \"$MAIN\""
sleep 0.5

# First opening: both lines 4 pixels wide, both buttons red.
open_scheme
size=$(client_size "$SCHEME_WIN")
[ "$size" = "875x696" ] || fail "client area is $size, expected 875x696"
expect_pixel "$SCHEME_WIN" $SMOKE_FACE "#FF0000" "ДЫМОСОС"
expect_pixel "$SCHEME_WIN" $CLOSE_FACE "#FF0000" "Закрыть"
expect_pixel "$SCHEME_WIN" $GREEN_POINT "#00FF00" "the green line"
span=$(red_span "$SCHEME_WIN")
[ "$span" -ge 4 ] && [ "$span" -le 7 ] || fail "the red line spans $span pixels, expected a 4-pixel line"

# The frame is fixed: the window manager is told min = max, and a resize is refused.
hints=$(xprop -id "$SCHEME_WIN" WM_NORMAL_HINTS)
grep -q "minimum size: 875 by 696" <<<"$hints" || fail "no minimum size 875x696: $hints"
grep -q "maximum size: 875 by 696" <<<"$hints" || fail "no maximum size 875x696: $hints"
xdotool windowsize "$SCHEME_WIN" 500 400
sleep 0.5
size=$(client_size "$SCHEME_WIN")
[ "$size" = "875x696" ] || fail "after a resize the client area is $size"

# "ДЫМОСОС": green, and the red line thin.
click_at "$SCHEME_WIN" 788 324
sleep 0.5
expect_pixel "$SCHEME_WIN" $SMOKE_FACE "#00FF00" "ДЫМОСОС after its click"
expect_pixel "$SCHEME_WIN" $GREEN_POINT "#00FF00" "the green line after ДЫМОСОС"
span=$(red_span "$SCHEME_WIN")
[ "$span" -ge 1 ] && [ "$span" -le 2 ] || fail "after ДЫМОСОС the red line spans $span pixels"

# "Закрыть", then "Основная схема": the same window, reset, the red line still thin.
click_at "$SCHEME_WIN" 788 268
expect_main_back "Закрыть"
open_scheme
expect_pixel "$SCHEME_WIN" $SMOKE_FACE "#FF0000" "ДЫМОСОС after Закрыть"
[ "$(pixel "$SCHEME_WIN" $GREEN_POINT)" != "#00FF00" ] || fail "the green line is shown after Закрыть"
span=$(red_span "$SCHEME_WIN")
[ "$span" -ge 1 ] && [ "$span" -le 2 ] || fail "after Закрыть the red line spans $span pixels"

# The title bar's close button, at the right end of the frame's title bar.
read -r left right top _ < <(xprop -id "$SCHEME_WIN" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' | tr -d ,)
X=$(xwininfo -id "$SCHEME_WIN" | awk '/Absolute upper-left X:/{print $4}')
Y=$(xwininfo -id "$SCHEME_WIN" | awk '/Absolute upper-left Y:/{print $4}')
xdotool mousemove $((X + 875 + right - 11)) $((Y - top / 2)) click 1
expect_main_back "title-bar close"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on the title-bar close"

# Back once more, then "ВЫХОД" ends the program with the scheme window hidden.
open_scheme
click_at "$SCHEME_WIN" 788 268
expect_main_back "Закрыть"
click_at "$MAIN_WIN" 72 424
for _ in $(seq 100); do
  state=$(ps -o stat= -p "$APP_PID" || true)
  case $state in Z* | "") break ;; esac
  sleep 0.1
done
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "ВЫХОД: exit status $status"
echo "scheme window on screen: ok"
