#!/usr/bin/env bash
# Runs a test program with a temporary folder of its own (TMPDIR), shared with the
# processes it starts, and fails when the run leaves anything there.
set -u
parent=${TMPDIR:-/tmp}
tmp=$(mktemp -d "$parent/orvane-test-XXXXXX") || exit 1
# As the system's temporary folder: a test's child that gave up root works here too.
chmod 1777 "$tmp"
TMPDIR=$tmp "$@"
rc=$?
if [ -n "$(ls -A "$tmp")" ]; then
  echo "The run left this in the temporary folder:"
  (cd "$tmp" && find . -mindepth 1 -printf '  %M %u %p\n' | sort -k3)
  [ "$rc" -eq 0 ] && rc=1
fi
rm -rf "$tmp"
exit "$rc"
