#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The real program in a real X server with a window manager, clicked at random
# (a fixed seed) on whichever window is shown, for a bounded time, with runs
# started, cleared and superseded along the way: it stays up, never shows both
# windows, and "ВЫХОД" then ends it with status 0. Then a second start, closed
# by the main window's title-bar button in the middle of a run: status 0 too.
# Usage: clicks_storm.sh PATH-TO-spiral-insert [SECONDS] [SEED]
set -euo pipefail
PROGRAM=$1
DURATION=${2:-30}
RANDOM=${3:-6}
source "$(dirname "$0")/xsession.sh"

MAIN="изменяем угол поворота"
SCHEME="Основная схема"
LOG=$(mktemp)

# Client pixels of the buttons (design twips / 15). "ВЫХОД" is left out of the
# random clicks: it ends the program, which is what happens last.
PROFILE=(72 264); THROTTLE=(72 304); CLEAR=(72 344); TO_SCHEME=(72 384); EXIT=(72 424)
CLOSE=(788 268); EXHAUSTER=(788 324)
MAIN_SIZE=(792 471); SCHEME_SIZE=(875 696)

shown() { xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1 || true; }
viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
alive() { kill -0 "$APP_PID" 2>/dev/null; }

# Waits up to 20 s for the program to end; sets STATUS to its exit status.
await_end() {
  for _ in $(seq 200); do alive || break; sleep 0.1; done
  if alive; then STATUS="still running"; return; fi
  STATUS=0
  wait "$APP_PID" || STATUS=$?
  APP_PID=
}

start_program() {
  "$PROGRAM" 2>>"$LOG" &
  APP_PID=$!
  window_id "$MAIN" >/dev/null || fail "no window titled \"$MAIN\""
  sleep 0.5
}

# Sets x and y to a random point of a window's client area or one of its
# buttons. (In this shell, not a subshell, so that the seeded RANDOM advances.)
main_target() {
  local roll=$((RANDOM % 100))
  if   [ $roll -lt 25 ]; then x=${PROFILE[0]} y=${PROFILE[1]}
  elif [ $roll -lt 40 ]; then x=${CLEAR[0]} y=${CLEAR[1]}
  elif [ $roll -lt 50 ]; then x=${THROTTLE[0]} y=${THROTTLE[1]}
  elif [ $roll -lt 58 ]; then x=${TO_SCHEME[0]} y=${TO_SCHEME[1]}
  else
    x=$((RANDOM % MAIN_SIZE[0])) y=$((RANDOM % MAIN_SIZE[1]))
    # Anywhere but on "ВЫХОД" (8..137, 408..441).
    if [ $x -ge 4 ] && [ $x -le 141 ] && [ $y -ge 404 ] && [ $y -le 445 ]; then y=$((y - 200)); fi
  fi
}
scheme_target() {
  local roll=$((RANDOM % 100))
  if   [ $roll -lt 35 ]; then x=${CLOSE[0]} y=${CLOSE[1]}
  elif [ $roll -lt 55 ]; then x=${EXHAUSTER[0]} y=${EXHAUSTER[1]}
  else x=$((RANDOM % SCHEME_SIZE[0])) y=$((RANDOM % SCHEME_SIZE[1]))
  fi
}

xsession_start

# Random clicks for a bounded time.
start_program
main_win=$(shown "$MAIN")
scheme_win= # exists from the first "Основная схема" on
# Sets main and scheme to yes or no: whether each window is shown.
shown_windows() {
  main=no scheme=no
  viewable "$main_win" && main=yes
  [ -z "$scheme_win" ] && [ $main = no ] && scheme_win=$(shown "$SCHEME")
  viewable "$scheme_win" && scheme=yes
  return 0
}
clicks=0
hidden_since=$SECONDS
end=$((SECONDS + DURATION))
while [ $SECONDS -lt $end ]; do
  shown_windows
  if [ $main = yes ] && [ $scheme = yes ]; then
    # The two readings are not taken at one instant: a switch may fall between
    # them. Both still shown a moment later is a fault.
    sleep 0.2
    shown_windows
    [ $main = yes ] && [ $scheme = yes ] && fail "both windows shown after $clicks clicks"
  fi
  if [ $main = yes ]; then
    win=$main_win; main_target
  elif [ $scheme = yes ]; then
    win=$scheme_win; scheme_target
  else
    [ $((SECONDS - hidden_since)) -lt 5 ] || fail "no window shown for 5 s after $clicks clicks"
    sleep 0.05
    continue
  fi
  hidden_since=$SECONDS
  click_at "$win" "$x" "$y" 2>/dev/null || true # the window may just have been hidden
  clicks=$((clicks + 1))
  sleep 0.03
  alive || fail "the program ended after click $clicks at ($x, $y): $(cat "$LOG")"
done
echo "clicks_storm: $clicks random clicks in $DURATION s, program still up"

# Back to the main window if needed, then "ВЫХОД".
if [ -z "$(shown "$MAIN")" ]; then
  win=$(window_id "$SCHEME") || fail "neither window is shown at the end"
  click_at "$win" "${CLOSE[@]}"
fi
win=$(window_id "$MAIN") || fail "the main window does not come back"
sleep 0.3
click_at "$win" "${EXIT[@]}"
await_end
[ "$STATUS" = 0 ] || fail "\"ВЫХОД\" after the storm: status $STATUS; $(cat "$LOG")"
window_gone "$MAIN" || fail "the main window stays after \"ВЫХОД\""

# Closing the main window by its title bar during a run. The close button is
# the rightmost of the title bar (openbox's layout NLIMC).
start_program
win=$(window_id "$MAIN")
click_at "$win" "${PROFILE[@]}"
sleep 1 # a 360 run takes at least 3.6 s: it is in progress now
alive || fail "the program ended during the run"
read -r _ frame_right frame_top _ < <(xprop -id "$win" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
left=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
top=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove --sync $((left + MAIN_SIZE[0] + frame_right - 12)) $((top - frame_top / 2)) click 1
await_end
[ "$STATUS" = 0 ] || fail "closing the main window during a run: status $STATUS; $(cat "$LOG")"
echo "clicks_storm: ВЫХОД after the storm and the title-bar close during a run both ended the program with status 0"
