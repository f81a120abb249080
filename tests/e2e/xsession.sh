# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# Shared by the on-screen tests: a private X server with a window manager, and
# helpers to find windows, click at client coordinates and take screenshots.
# Source it, then call xsession_start; the server stops when the script exits.
# XSESSION_SCREEN sets the screen (default 1280x1024x24).
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

xsession_start() {
  xvfb_start -screen 0 "${XSESSION_SCREEN:-1280x1024x24}"
  trap xsession_stop EXIT
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

xsession_stop() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}

# window_id TITLE [SECONDS]: prints the id of the visible window with this
# exact title, waiting up to SECONDS (10 unless given).
window_id() {
  local title=$1 id
  for _ in $(seq $((${2:-10} * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has this title.
window_gone() {
  local title=$1
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# click WINDOW X Y: a left click at client pixel (X, Y) of the window.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# client_size WINDOW: prints "WIDTHxHEIGHT" of the client area.
client_size() {
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

# pixel WINDOW X Y: prints the colour at client pixel (X, Y) as #RRGGBB.
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-F]\{6\}'
}

fail() { echo "FAIL: $*" >&2; exit 1; }
