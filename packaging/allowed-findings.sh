# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# What the package's judges may say of it and still pass, and nothing more.
# Sourced by check-lint.sh and by tools/debootstrap-check's package check.
#
# AppStream warns of two things that the project cannot mend yet:
#   cid-desktopapp-is-not-rdns  the id stays spiral-insert, the desktop entry's
#                               name: a reverse-DNS id would claim a domain that
#                               the project does not own;
#   url-homepage-missing        (AppStream 1.0) the project has no home page; when
#                               its site is served somewhere real, the address
#                               goes into the metadata and this exception goes.
# Its notes (I:) never fail.
appstream_allowed='cid-desktopapp-is-not-rdns|url-homepage-missing'

# Debian 13's lintian runs `appstreamcli validate-tree --no-net` on the
# installed tree and reports appstream-metadata-validation-failed, without
# details, whenever it does not pass, so the two warnings above bring it. The
# tag is left to the package check, which runs the same validation itself and
# lets only those two through (unexpected_appstream). Debian 12's lintian has
# no such tag and refuses to suppress one it does not know.
lintian_options=()
lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 &&
  lintian_options=(--suppress-tags appstream-metadata-validation-failed)

# Prints the errors and warnings in appstreamcli's VERDICT (validate or
# validate-tree) that are not allowed above; prints nothing when all are.
unexpected_appstream() { # VERDICT
  grep -E '^ *(E|W): ' <<<"$1" | grep -vE "^ *W: spiral-insert:[0-9~]+: ($appstream_allowed)( |\$)" || true
}
