#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# check-reuse.sh SOURCE_DIR BUILD_DIR: `reuse lint` on the sources, so that a
# file added without its licence header (or a picture outside .reuse/dep5)
# fails the tests; and LICENSE must be the same text as LICENSES/MIT.txt.
#
# In a git work tree reuse skips what .gitignore names, the build folders
# among them. A tree without git (one unpacked from `git archive`, as
# tools/debootstrap-check makes) is copied first without its build folders.
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
command -v reuse >/dev/null || { echo "FAIL: reuse is not installed (tools/setup-deps installs it)" >&2; exit 1; }
cmp "$source/LICENSE" "$source/LICENSES/MIT.txt" || { echo "FAIL: LICENSE and LICENSES/MIT.txt differ" >&2; exit 1; }

if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  root=$source
else
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  excludes=(--exclude=./build)
  case "$build/" in "$source"/*) excludes+=(--exclude="./${build#"$source"/}") ;; esac
  tar -C "$source" "${excludes[@]}" -cf - . | tar -C "$scratch" -xf -
  root=$scratch
fi
reuse --root "$root" lint
