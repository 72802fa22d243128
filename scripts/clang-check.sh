#!/usr/bin/env bash
# The quick check with clang that CI runs after the gcc build: the tree configured with
# clang (nothing built) into build-clang-check/, and the floors' entries run there, so that
# each floor's compile command as clang has it keeps the floors and compiles the public
# headers whole with the library's warnings. `scripts/clang.sh` builds and tests the whole
# tree with clang; this takes seconds. Installs clang where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang
BUILD_DIR=build-clang-check
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_BUILD_DEMO=OFF -DORVANE_WARNINGS_AS_ERRORS="${ORVANE_WARNINGS_AS_ERRORS:-ON}" >/dev/null
cd "$BUILD_DIR"
ctest --output-on-failure -R '^Floors\.'
