#!/usr/bin/env bash
# Builds the library, the platform layer, Tallowby and the tests with the distribution's
# clang into build-clang/ (no benchmarks), warnings as errors, and runs every test there
# (offscreen): hosts and packagers build with either compiler, so the code keeps to what
# both accept. Installs clang where it is missing. Arguments go to ctest:
# `bash scripts/clang.sh -R test_draw`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang
ORVANE_WARNINGS_AS_ERRORS=ON BUILD_DIR=build-clang bash scripts/build.sh \
  -DCMAKE_CXX_COMPILER=clang++ -DORVANE_BUILD_BENCH=OFF
cd build-clang
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Each test program is one ctest entry or a few shards (see tests/CMakeLists.txt), the
# installed-package test another.
ctest --output-on-failure -j"$(nproc)" "$@"
