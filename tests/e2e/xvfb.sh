# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# xvfb_start ARGS...: starts Xvfb on a display of its own choosing and exports
# DISPLAY once it accepts clients; XVFB_PID is the server. The server picks the
# number (-displayfd), so tests started side by side never share one.
xvfb_start() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 "$@" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
  [ "$DISPLAY" != ":" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
}
