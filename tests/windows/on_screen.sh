#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The spiral-insert authors
#
# SPDX-License-Identifier: MIT

# The unpacked Windows zip under Wine, on a real X screen with a window manager,
# clicked as a person clicks it: the main window appears, "ПРОФИЛЬ" draws a
# run, "Основная схема" and "Закрыть" swap the windows, "ВЫХОД" ends the
# program with status 0. Only the zip's own DLLs are on the search path, so a
# DLL missing from the zip fails here. Screenshots go to SHOTS.
# Usage: on_screen.sh UNPACKED-ZIP-FOLDER SHOTS
set -euo pipefail
folder=$(realpath "$1")
shots=$(realpath -m "$2")
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/windows/wine-env"
source "$here/wine_screen.sh"
mkdir -p "$shots"
wine_prefix_ready

SCHEME="Основная схема"

xsession_start
start_program "$folder"
sleep 2
shot "$MAIN_WIN" main-window
[ "$(pixel "$MAIN_WIN" 11 264)" = "#80FF80" ] || fail "no green ПРОФИЛЬ at (11, 264)"

# "ПРОФИЛЬ": the drawing of a whole 360 run, which takes 3.6 s.
before=$(import -window "$MAIN_WIN" -crop 600x460+200+0 -depth 8 rgb:- | md5sum)
click_at "$MAIN_WIN" 72 264
sleep 6
after=$(import -window "$MAIN_WIN" -crop 600x460+200+0 -depth 8 rgb:- | md5sum)
shot "$MAIN_WIN" profile-360
[ "$before" != "$after" ] || fail "ПРОФИЛЬ drew nothing"

# "Основная схема" swaps the windows, "Закрыть" swaps them back.
click_at "$MAIN_WIN" 72 384
SCHEME_WIN=$(window_id "$SCHEME" 60) || fail "no window titled \"$SCHEME\""
window_gone "$MAIN" || fail "the main window stays shown with the scheme window"
sleep 1
shot "$SCHEME_WIN" scheme
click_at "$SCHEME_WIN" 788 268
window_gone "$SCHEME" || fail "Закрыть: the scheme window stays shown"
MAIN_WIN=$(window_id "$MAIN" 60) || fail "Закрыть: the main window does not come back"

end_with_exit_button
echo "the Windows zip on screen under Wine: ok (screenshots in $shots)"
