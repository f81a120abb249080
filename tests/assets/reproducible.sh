#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# reproducible.sh DRAW_ASSETS ASSETS_DIR: draws every picture afresh and checks
# that the committed files are exactly what the drawing code makes, byte for
# byte, and that it makes no picture that is not committed.
set -euo pipefail
draw=$1 assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$draw" "$out"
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
