#!/usr/bin/env bash
# Installs the built control from the build tree $1 into a fresh prefix under $2,
# then configures, builds and runs the host project beside this script against it.
# Further arguments go to the host's configure (generator, compiler, flags).
set -euo pipefail
build_tree=$1
work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build_tree" --prefix "$work/prefix" >/dev/null
cmake -S "$here" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null
cmake --build "$work/build"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$work/build/installed_host"
