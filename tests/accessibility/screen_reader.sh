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
[ -n "${SPIRAL_SESSION_BUS:-}" ] || exec "$here/../../tools/accessibility/with-bus" "$0" "$@"
source "$here/../e2e/xsession.sh"
xsession_start
# Debian's own Python, where python3-pyatspi is installed.
/usr/bin/python3 "$here/screen_reader.py" "$program"
