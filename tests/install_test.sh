#!/usr/bin/env bash
# The installed tree: `cmake --install` into a fresh prefix, its desktop
# entry, metainfo and man page checked by their validators, and the program
# started from the entry's working directory.
#   tests/install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/velkaro.desktop"
grep -qx "Path=$prefix/share/velkaro" "$prefix/share/applications/velkaro.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.velkaro.Velkaro.metainfo.xml"
warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/velkaro-tables.1" 2>&1)
[ -z "$warnings" ] || { echo "man page: $warnings"; exit 1; }
[ -f "$prefix/share/icons/hicolor/scalable/apps/velkaro.svg" ]
cmp "$source/LICENSE" "$prefix/share/doc/velkaro/LICENSE"
"$source/scripts/check-installed" "" "$prefix"
