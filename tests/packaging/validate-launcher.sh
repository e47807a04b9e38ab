#!/bin/sh
# The launcher's desktop entry and the software centre's AppStream file, as their ecosystems' own
# validators read them (AppStream's pedantic notes reported, not fatal): for the build's files
# (CTest) and the installed package's (debian/tests/installed-files) alike.
#
#   validate-launcher.sh DESKTOP_ENTRY METAINFO
set -eu
desktop-file-validate "$1"
appstreamcli validate --pedantic --no-net "$2" >/dev/null
