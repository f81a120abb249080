#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# check-lint.sh BUILD_DIR SOURCE_DIR VERSION: makes the Debian package of a built
# tree and judges it as a distribution would:
#   - lintian: no error and no warning (informational tags are shown, not fatal);
#   - desktop-file-validate on the menu entry;
#   - appstreamcli validate --no-net on the metadata: no error, and no warning
#     but those allowed-findings.sh allows, and why; validate-tree too, on the
#     unpacked package, which also finds the desktop entry it launches;
#   - man renders both manual pages without a warning;
#   - the changelog, the metadata's newest release and the manual pages name
#     VERSION, and the copyright file holds the text of LICENSE.
set -euo pipefail
build=$1 source=$2 version=$3
. "$(dirname "$0")/allowed-findings.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# cpack first brings the build up to date, as `make install` would.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; echo "FAIL: cpack" >&2; exit 1; }
deb=$(ls "$scratch"/deb/spiral-insert_*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"

echo "== lintian $(basename "$deb")"
# lintian warns on standard error when it runs as root (CI does): not a tag.
lintian --fail-on error,warning --display-info "${lintian_options[@]}" "$deb" 2>"$scratch/lintian.err" || fail "lintian found errors or warnings"
grep -v 'running with root privileges is not recommended' "$scratch/lintian.err" >&2 || true

root=$scratch/root
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate"
desktop=$root/usr/share/applications/spiral-insert.desktop
verdict=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: status $?"
grep -v ': hint: ' <<<"$verdict" | grep . && fail "the menu entry is not valid"

echo "== appstreamcli validate --no-net"
metainfo=$root/usr/share/metainfo/spiral-insert.metainfo.xml
verdict=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true
echo "$verdict"
[ -z "$(unexpected_appstream "$verdict")" ] || fail "appstreamcli: $(unexpected_appstream "$verdict")"
grep -qE '^(I|W|E): ' <<<"$verdict" || fail "appstreamcli said nothing recognisable"
# The installed tree as a whole: the metadata finds the desktop entry it launches.
verdict=$(appstreamcli validate-tree --no-net "$root" 2>&1) || true
[ -z "$(unexpected_appstream "$verdict")" ] || fail "appstreamcli validate-tree: $verdict"

echo "== man -l"
check_page() { # PAGE SECTION...
  local page=$1 text
  shift
  # As lintian reads a manual page: any groff warning counts.
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$root/$page" 2>"$scratch/page.err") ||
    fail "man -l $page"
  # Bold and underline: by overstriking (groff 1.22) or by SGR escapes (1.23).
  text=$(LC_ALL=C.UTF-8 sed 's/.\x08//g; s/\x1b\[[0-9;]*m//g' <<<"$text")
  if [ -s "$scratch/page.err" ]; then cat "$scratch/page.err" >&2; fail "man warns about $page"; fi
  grep -qF "spiral-insert $version" <<<"$text" || fail "$page does not name version $version"
  for section in "$@"; do
    grep -qx "$section" <<<"$text" || fail "$page lacks the section $section"
  done
  echo "$page: $(wc -l <<<"$text") lines"
}
check_page usr/share/man/man1/spiral-insert.1.gz NAME SYNOPSIS DESCRIPTION 'THE FIVE BUTTONS' 'THE SCHEME WINDOW' \
  OPTIONS FILES
check_page usr/share/man/ru/man1/spiral-insert.1.gz ИМЯ ОБЗОР ОПИСАНИЕ 'ПЯТЬ КНОПОК' 'ОКНО СХЕМЫ' ПАРАМЕТРЫ ФАЙЛЫ

echo "== versions and licence"
newest=$(zcat "$root/usr/share/doc/spiral-insert/changelog.gz" | sed -n '1s/^spiral-insert (\([^)]*\)).*/\1/p')
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, not $version"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metadata's newest release is $release, not $version"
copyright=$root/usr/share/doc/spiral-insert/copyright
grep -qx 'License: MIT' "$copyright" || fail "the copyright file does not name the MIT licence"
# The licence paragraph of the copyright file, unfolded, against LICENSE after
# its title and copyright line.
body() { tr -s ' \n' '  ' | sed 's/^ *//; s/ *$//'; }
awk '/^License: MIT$/ {text = 1; next} text && /^ / {sub(/^ /, ""); sub(/^\.$/, ""); print; next} {text = 0}' \
  "$copyright" | body >"$scratch/a"
sed '1,/^Copyright/d' "$source/LICENSE" | body >"$scratch/b"
cmp -s "$scratch/a" "$scratch/b" || fail "the copyright file's licence text differs from LICENSE"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $(basename "$deb"): lintian, desktop entry, metadata and manual pages pass"
