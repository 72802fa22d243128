#!/usr/bin/env bash
# Builds the library, the platform layer and the Designer plugin with the address and
# undefined-behaviour sanitizers into build-sanitize/ (no Tallowby, no benchmarks),
# links the plain build's test programs against them, and runs every test there
# (offscreen). Any report stops the test program that made it.
# GCC's `undefined` set leaves out float-cast-overflow (a NaN or a huge double turned
# into an integer), so it is named on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The test programs' own code is the plain build's (build/, built first if it is not):
# the checks are in the library's code, the code the tests exercise, so the tests'
# code compiles once for both builds, which takes about four minutes off a run on two
# cores. The programs link every check's run time, so the library's checks and the
# leak check hold for the whole program (tests/CMakeLists.txt).
# The library and the platform layer compile at -O0 (with the undefined-behaviour
# checks -O1 nearly doubles the compile time, which costs more than the slower run)
# and with -g1, which gives reports their lines there.
# The installed package's test (two hosts built against an installation) is the plain
# build's: it checks the package, not the library's code (tests/CMakeLists.txt).
BUILD_DIR=build bash scripts/build.sh
BUILD_DIR=build-sanitize BUILD_TYPE=Sanitize bash scripts/build.sh \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_BUILD_DEMO=OFF -DORVANE_TEST_INSTALLED_PACKAGE=OFF -DORVANE_TEST_SYSTEM_GUARDS=OFF \
  -DORVANE_TEST_OBJECTS_FROM="$PWD/build" \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O0 -g1 $flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags" -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-sanitize
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Each test program is one ctest entry or a few shards (see tests/CMakeLists.txt).
# Two entries a core: many entries spend much of their time waiting (on a lock another
# program holds, an X server, a child), and the tests hold on a machine this busy.
# The floors' entries check include paths and the public headers, which no sanitizer
# changes: the plain run and the clang check run them.
ctest --output-on-failure -j"$(( 2 * $(nproc) ))" -E '^Floors\.' "$@"
