#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The spiral-insert authors
#
# SPDX-License-Identifier: MIT

# The Windows installer under Wine, in a new Wine prefix, as a person uses it
# (silently, /S): it installs into C:\Program Files\spiral-insert, adds the
# Start-menu folder «Спиральная вставка» with the program and «Uninstall» and
# the uninstall entry with the Russian name; the installed program starts on a
# real X screen and «ВЫХОД» ends it with status 0; Uninstall.exe /S removes the
# folder, the menu entries and the uninstall entry. The installer's stub is a
# 32-bit program: it needs Debian's wine32 beside wine64. Screenshots go to SHOTS.
# Usage: installer.sh INSTALLER.exe SHOTS
set -euo pipefail
installer=$(realpath "$1")
shots=$(realpath -m "$2")
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../tools/windows/wine-env"
source "$here/wine_screen.sh"
[ -x /usr/lib/wine/wine ] || fail "Wine's 32-bit loader is missing: apt-get install wine32:i386"
mkdir -p "$shots"
# A prefix of its own, made for this run: nothing of an earlier install, or of
# the suites' prefix, can make it pass.
scratch=$(mktemp -d)
export WINEPREFIX="$scratch/wine"

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/spiral-insert"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Спиральная вставка"
# The stub writes to the registry's 32-bit view, as every 32-bit installer does;
# Windows lists the programs of both views.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\spiral-insert'

# uninstall_entry: prints the uninstall entry as a .reg file in UTF-8; fails
# when there is none.
uninstall_entry() {
  rm -f "$scratch/entry.reg"
  "$WINE" reg export "$uninstall_key" "$(windows_path "$scratch/entry.reg")" /reg:32 /y >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$scratch/entry.reg" | tr -d '\r'
}

# run_to_end PROGRAM ARGS...: runs a Windows program and waits until every
# process it started has ended too (the uninstaller goes on in a copy of itself).
run_to_end() {
  "$WINE" "$@" || fail "$*: exit status $?"
  "$WINESERVER" -w
}

xsession_start
trap 'xsession_stop; "$WINESERVER" -k 2>/dev/null; rm -rf "$scratch"' EXIT
wine_prefix_ready

run_to_end "$installer" /S
[ -f "$folder/spiral-insert.exe" ] || fail "no $folder/spiral-insert.exe"
[ -f "$folder/Uninstall.exe" ] || fail "no $folder/Uninstall.exe"
[ -f "$menu/Спиральная вставка.lnk" ] || fail "no «Спиральная вставка» in the Start menu folder $menu"
[ -f "$menu/Uninstall.lnk" ] || fail "no «Uninstall» in the Start menu folder $menu"
entry=$(uninstall_entry) || fail "no uninstall entry $uninstall_key"
grep -qx '"DisplayName"="Спиральная вставка"' <<<"$entry" || fail "the uninstall entry's name is not «Спиральная вставка»: $entry"
grep -qxF '"UninstallString"="\"C:\\Program Files\\spiral-insert\\Uninstall.exe\""' <<<"$entry" ||
  fail "the uninstall entry does not run C:\\Program Files\\spiral-insert\\Uninstall.exe: $entry"

start_program "$folder"
sleep 2
shot "$MAIN_WIN" installed-main-window
end_with_exit_button

run_to_end "$folder/Uninstall.exe" /S
[ ! -e "$folder" ] || fail "Uninstall left $folder: $(ls -A "$folder")"
[ ! -e "$menu" ] || fail "Uninstall left the Start menu folder $menu"
if uninstall_entry >/dev/null; then fail "Uninstall left the uninstall entry $uninstall_key"; fi
echo "the Windows installer under Wine: ok (screenshot in $shots)"
