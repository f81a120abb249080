#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The program as a screen reader meets it: a private session bus with the
# accessibility bus on it, a private X server, and screen_reader.py reading the
# windows through AT-SPI as Orca does, pressing buttons by keyboard and by the
# buttons' own actions, and listening to every announcement.
set -euo pipefail
program=$1
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${SPIRAL_SESSION_BUS:-}" ]; then
  SPIRAL_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
source "$here/../e2e/xsession.sh"
xsession_start
# Debian's at-spi2-core puts the launcher here on every architecture.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
BUS_PID=$!
trap 'kill $BUS_PID 2>/dev/null; xsession_stop' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
# Debian's own Python, where python3-pyatspi is installed.
/usr/bin/python3 "$here/screen_reader.py" "$program"
