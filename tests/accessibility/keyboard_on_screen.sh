#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The program driven by the keyboard alone on a real X server: from the first
# focus on "ПРОФИЛЬ", four Tabs reach "Основная схема" (the disabled
# " Дросселирование" is passed by) and Return opens the scheme window; there one
# Tab moves from the drawing to "Закрыть" and Return goes back.
set -euo pipefail
program=$1
source "$(dirname "$0")/../e2e/xsession.sh"
xsession_start

"$program" &
APP_PID=$!
main=$(window_id "изменяем угол поворота") || fail "the main window did not appear"
sleep 0.5
[ "$(xdotool getactivewindow)" = "$main" ] || fail "the main window does not have the keyboard"

xdotool key Tab Tab Tab Tab Return
scheme=$(window_id "Основная схема") || fail "Return on the fourth Tab did not open the scheme window"
window_gone "изменяем угол поворота" || fail "the main window stayed"
sleep 0.5

xdotool key Tab Return
window_gone "Основная схема" || fail "Return on \"Закрыть\" did not close the scheme window"
window_id "изменяем угол поворота" >/dev/null || fail "the main window did not come back"
echo "PASS"
