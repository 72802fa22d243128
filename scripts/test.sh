#!/usr/bin/env bash
# Builds everything and runs every test (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
# Two entries a core: many entries spend much of their time waiting (on a lock another
# program holds, an X server, a child), and the tests hold on a machine this busy.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( 2 * $(nproc) ))" "$@"
