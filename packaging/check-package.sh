#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# check-package.sh BUILD_DIR: installs a built tree into a scratch folder and makes
# its Debian package there, and checks that they hold the program, its menu entry,
# emblem, metadata, manual pages, copyright file and changelog, and nothing else
# (no tests, tools or benchmarks). check-lint.sh judges what these files say.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
expected="usr/bin/spiral-insert
usr/share/applications/spiral-insert.desktop
usr/share/metainfo/spiral-insert.metainfo.xml
usr/share/man/man1/spiral-insert.1.gz
usr/share/man/ru/man1/spiral-insert.1.gz
usr/share/doc/spiral-insert/copyright
usr/share/doc/spiral-insert/changelog.gz"
for n in 16 32 48 64 128 256; do
  expected+=$'\n'"usr/share/icons/hicolor/${n}x${n}/apps/spiral-insert.png"
done
installed=$(cd "$scratch" && find usr -type f | sort)
[ "$installed" = "$(sort <<<"$expected")" ] || fail "installed files differ:"$'\n'"$installed"

verdict=$(desktop-file-validate "$scratch/usr/share/applications/spiral-insert.desktop" 2>&1) || fail "menu entry invalid: $verdict"
grep -v ': hint: ' <<<"$verdict" | grep . && fail "menu entry invalid"
grep -qx 'Exec=spiral-insert' "$scratch/usr/share/applications/spiral-insert.desktop" || fail "Exec line"
grep -qx 'Icon=spiral-insert' "$scratch/usr/share/applications/spiral-insert.desktop" || fail "Icon line"
for n in 16 32 48 64 128 256; do
  size=$(file -b "$scratch/usr/share/icons/hicolor/${n}x${n}/apps/spiral-insert.png" | grep -o '[0-9]* x [0-9]*')
  [ "$size" = "$n x $n" ] || fail "the ${n}x${n} emblem is $size"
done

# cpack first brings the build up to date, as `make install` would.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/deb/spiral-insert_*.deb)
[ "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)" = "$(sort <<<"$expected")" ] ||
  fail "the package holds other files"
depends=$(dpkg-deb -f "$deb" Depends)
for wanted in 'fonts-liberation2 | fonts-liberation' libqt6widgets6 libqt6gui6 libc6; do
  grep -qF "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
echo "install and package hold what they should; Depends: $depends; Recommends: $recommends"
