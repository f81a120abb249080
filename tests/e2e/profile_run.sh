#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The real program in a real X server with a window manager: after a 360 run
# the red rings stand at the quarter turns; " Дросселирование" shows the five
# coloured dampers on the path; "ОЧИСТИТЬ" removes both.
# Usage: profile_run.sh PATH-TO-spiral-insert
set -euo pipefail
PROGRAM=$1
source "$(dirname "$0")/xsession.sh"

TITLE="изменяем угол поворота"
SHOTS=${SHOTS:-$(mktemp -d)}

# Client pixel of the disk centre at step $1 of a 360 run, with a path of $L
# twips from the centre of Shape1 (8640 + 1995/2, 240 + 1995/2); 15 twips a pixel.
centre_of_step() {
  awk -v i="$1" -v L="$L" 'BEGIN {
    d = L / 360 * (i - 1)
    printf "%d %d\n", (8640 + 1995 / 2 - d) / 15, (240 + 1995 / 2 + d) / 15 }'
}

# A point on the lower right of the ring at step $1 (radius 997.5 twips = 66.5 px).
ring_point_of_step() {
  centre_of_step "$1" | awk '{ printf "%d %d\n", $1 + 66.5 * 0.7071, $2 + 66.5 * 0.7071 }'
}

# How many pure red pixels lie in the 5x5 box around client pixel (X, Y).
red_pixels_near() {
  import -window "$WIN" -crop "5x5+$(($1 - 2))+$(($2 - 2))" -depth 8 txt:- 2>/dev/null | grep -c '#FF0000' || true
}

QUARTERS="90 180 270 360"
DAMPER_STEPS=(2 90 180 270 360)
DAMPER_COLOURS=("#FF0000" "#C00000" "#800000" "#FF8000" "#FFFF00") # fills 0x0000FF .. 0x00FFFF

xsession_start
"$PROGRAM" 2>/dev/null &
APP_PID=$!
WIN=$(window_id "$TITLE") || fail "no window titled \"$TITLE\""
sleep 0.5

# The path is two thirds of the outer height: client area plus the frame.
read -r _ _ frame_top frame_bottom < <(xprop -id "$WIN" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
client_height=$(client_size "$WIN" | cut -dx -f2)
L=$(awk -v h="$(( (client_height + frame_top + frame_bottom) * 15 ))" 'BEGIN { printf "%d\n", h * 2 / 3 + 0.5 }')

for step in $QUARTERS; do
  read -r x y < <(ring_point_of_step "$step")
  [ "$(red_pixels_near "$x" "$y")" -eq 0 ] || fail "red at the ring of step $step before any run"
done

click_at "$WIN" 72 264 # "ПРОФИЛЬ" with the default 360
sleep 5                # 359 pauses of at least 10 ms
import -window "$WIN" "$SHOTS/after_run.png"
for step in $QUARTERS; do
  read -r x y < <(ring_point_of_step "$step")
  [ "$(red_pixels_near "$x" "$y")" -gt 0 ] || fail "no red ring at step $step near ($x, $y)"
done

click_at "$WIN" 72 304 # " Дросселирование"
sleep 0.5
import -window "$WIN" "$SHOTS/dampers.png"
for n in 0 1 2 3 4; do
  read -r x y < <(centre_of_step "${DAMPER_STEPS[$n]}")
  got=$(pixel "$WIN" "$x" "$y")
  [ "$got" = "${DAMPER_COLOURS[$n]}" ] ||
    fail "damper of step ${DAMPER_STEPS[$n]} at ($x, $y) is $got, expected ${DAMPER_COLOURS[$n]}"
done

click_at "$WIN" 72 344 # "ОЧИСТИТЬ"
sleep 0.5
import -window "$WIN" "$SHOTS/cleared.png"
for step in $QUARTERS; do
  read -r x y < <(ring_point_of_step "$step")
  [ "$(red_pixels_near "$x" "$y")" -eq 0 ] || fail "the ring of step $step is still there after the clear"
done
for n in 0 1 2 3 4; do
  read -r x y < <(centre_of_step "${DAMPER_STEPS[$n]}")
  got=$(pixel "$WIN" "$x" "$y")
  # The background, or the dashed blue path line that runs through every centre.
  case $got in "#FFFFFF" | "#0000FF") ;; *) fail "damper of step ${DAMPER_STEPS[$n]} left $got at ($x, $y)" ;; esac
done
echo "profile run on screen: ok (screenshots in $SHOTS)"
