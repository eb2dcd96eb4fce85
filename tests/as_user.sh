#!/usr/bin/env bash
# Runs a test program as an ordinary user, so that the unreadable-file cases
# run too: root reads every file. Run by root, it drops to "nobody"; run by
# a user, it runs the program as it is. Exit 77 means skipped.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "no setpriv or no user nobody: skipped"
  exit 77
fi
drop=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups)
if ! "${drop[@]}" test -x "$1"; then
  echo "nobody cannot run $1 from here: skipped"
  exit 77
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chown nobody "$runtime"
chmod 700 "$runtime"
cd /tmp
XDG_RUNTIME_DIR=$runtime HOME=$runtime "${drop[@]}" "$@"
