#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# reproducible.sh DRAW_ASSETS ASSETS_DIR [LAUNCHER...]: draws every picture
# afresh (through LAUNCHER, an emulated processor, when given) and checks that
# the committed files are exactly what the drawing code makes, byte for byte,
# and that it makes no picture that is not committed.
#
# Byte for byte, not "looks the same": the drawing is meant to be identical
# everywhere, and is. Debian 12's Qt 6.4 and Debian 13's Qt 6.8 draw every
# picture to the same bytes, and so does every processor tried, from the x86-64
# baseline to AVX-512, because nothing on the way depends on the last bit of a
# processor's approximation (the one place that did, the straight alpha of the
# emblem's rims, is our own integer arithmetic now). So any difference at all
# is a changed drawing, and the committed file must be drawn again.
set -euo pipefail
draw=$1 assets=$2
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$@" "$draw" "$out"
fail=0
for made in "$out"/*; do
  name=$(basename "$made")
  if [ ! -e "$assets/$name" ]; then
    echo "FAIL: tools/draw-assets makes $name, which assets/ lacks" >&2; fail=1
  elif ! cmp -s "$made" "$assets/$name"; then
    echo "FAIL: assets/$name differs from what tools/draw-assets draws" >&2; fail=1
  fi
done
for committed in "$assets"/*.jpg "$assets"/*.ico "$assets"/*.png; do
  [ -e "$out/$(basename "$committed")" ] || { echo "FAIL: assets/$(basename "$committed") is not drawn by tools/draw-assets" >&2; fail=1; }
done
[ "$fail" -eq 0 ] && echo "$(ls "$out" | wc -l) pictures, each as committed"
exit "$fail"
