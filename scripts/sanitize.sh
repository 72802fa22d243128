#!/usr/bin/env bash
# Builds the library, the platform layer and their tests with the address and
# undefined-behaviour sanitizers into build-sanitize/ (no Tallowby, no benchmarks) and
# runs every test there (offscreen). Any report stops the test program that made it.
# GCC's `undefined` set leaves out float-cast-overflow (a NaN or a huge double turned
# into an integer), so it is named on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The test programs' own code compiles with the address checks only: the
# undefined-behaviour checks stay in the library and the platform layer, whose code the
# tests exercise, and cost a test file a third of its compile time (tests/CMakeLists.txt).
# The programs link every check's run time.
test_flags="-fsanitize=address -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Everything compiles at -O0 (the same checks): with the undefined-behaviour checks -O1
# nearly doubles the compile time, which costs CI more than the slower run. The library
# and the platform layer compile with -g1, which gives reports their lines there; the
# test programs' own code without (a report names its functions): on two cores their
# compile takes 251 s against 317 s with -g1.
# The installed package's test (two hosts built against an installation) is the plain
# build's: it checks the package, not the library's code (tests/CMakeLists.txt).
BUILD_DIR=build-sanitize BUILD_TYPE=Sanitize bash scripts/build.sh \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_BUILD_DEMO=OFF -DORVANE_TEST_INSTALLED_PACKAGE=OFF \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O0 -g1 $flags" \
  -DORVANE_TEST_CXX_FLAGS_SANITIZE="-O0 $test_flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags" -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-sanitize
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Each test program is one ctest entry or a few shards (see tests/CMakeLists.txt).
ctest --output-on-failure -j"$(nproc)" "$@"
