# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

"""A screen reader's ear and nothing else: listens to every AT-SPI event of
every program, reads the source's role and name of each as a screen reader
would, and counts them. Prints "listening" once registered, and the count when
ended by SIGTERM."""

import signal
import sys
import warnings

import pyatspi

warnings.filterwarnings("ignore", category=DeprecationWarning)
heard = 0


def on_event(event):
    global heard
    heard += 1
    if event.source is not None:
        event.source.getRole()
        event.source.name


def stop(*_):
    pyatspi.Registry.stop()


for kind in ("object:", "window:", "focus:", "document:"):
    pyatspi.Registry.registerEventListener(on_event, kind)
signal.signal(signal.SIGTERM, stop)
print("listening", flush=True)
pyatspi.Registry.start()
print(f"events {heard}", file=sys.stderr, flush=True)
