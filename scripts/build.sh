#!/usr/bin/env bash
# Configures and builds everything into build/ (Release unless BUILD_TYPE says otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_TYPE=${BUILD_TYPE:-Release}
BUILD_DIR=${BUILD_DIR:-build}
# ccache keeps compiled objects across clean clones and work trees of this project on one
# machine; paths are taken relative to the tree so that two trees share their objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The library and the tests use precompiled headers; ccache
# caches the files that use one only when told not to look for macros and times it cannot
# see there.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# CI sets ORVANE_WARNINGS_AS_ERRORS=ON: a warning in the project's own code fails its build.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${launcher[@]}" \
  -DORVANE_WARNINGS_AS_ERRORS="${ORVANE_WARNINGS_AS_ERRORS:-OFF}" "$@" >/dev/null

# The moc step of an incremental build does not notice a newly added Q_OBJECT header
# in a globbed target; when that set of headers changes, regenerate the moc output.
list=$(grep -rl --include='*.h' 'Q_OBJECT' platform control demo tests 2>/dev/null | sort | md5sum | cut -d' ' -f1)
if [ "$(cat "$BUILD_DIR"/.qobject-headers 2>/dev/null)" != "$list" ]; then
  rm -rf "$BUILD_DIR"/*/*_autogen "$BUILD_DIR"/*_autogen
  echo "$list" > "$BUILD_DIR"/.qobject-headers
fi
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
