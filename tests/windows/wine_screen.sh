# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# Shared by the suites that start the Windows program under Wine on a private X
# screen with a window manager: the program started from its own folder, so
# that only that folder's DLLs are found, and ended by «ВЫХОД». Source it after
# tools/windows/wine-env, then call xsession_start.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"

MAIN="изменяем угол поворота"

# shot WINDOW NAME: a screenshot of the window in $shots/NAME.png.
shot() { import -window "$1" "$shots/$2.png"; }

# start_program FOLDER: starts FOLDER/spiral-insert.exe (APP_PID) and waits for
# its main window (MAIN_WIN). A first start of Wine in a session takes a
# while: the window gets up to 60 s.
start_program() {
  (cd "$1" && exec "$WINE" ./spiral-insert.exe) &
  APP_PID=$!
  MAIN_WIN=$(window_id "$MAIN" 60) || fail "no window titled \"$MAIN\""
}

# end_with_exit_button: «ВЫХОД» in the main window ends the program with status 0.
end_with_exit_button() {
  local status=0
  click_at "$MAIN_WIN" 72 424
  timeout 30 tail --pid="$APP_PID" -f /dev/null || fail "ВЫХОД: the program is still running after 30 s"
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || fail "ВЫХОД: exit status $status"
}
