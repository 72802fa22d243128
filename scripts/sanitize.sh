#!/usr/bin/env bash
# Builds the library and the tests with the address and undefined-behaviour
# sanitizers into build-sanitize/ and runs every test there (offscreen). Any report
# stops the test that made it. GCC's `undefined` set leaves out float-cast-overflow
# (a NaN or a huge double turned into an integer), so it is named on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 keeps the build and the run fast enough for CI; -g1 gives reports their lines.
BUILD_DIR=build-sanitize BUILD_TYPE=Sanitize bash scripts/build.sh \
  -DORVANE_BUILD_BENCH=OFF -DORVANE_BUILD_DEMO=OFF \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 $flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags" -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-sanitize
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Each test program runs once with all its tests (a process per test would start the
# sanitizer runtime and Qt hundreds of times); the installed-package test runs as ctest's.
mkdir -p sanitize-logs
status=$(find tests -maxdepth 1 -type f -executable -name 'test_*' | sort | xargs -P"$(nproc)" -I{} sh -c \
  'p={}; n=$(basename "$p"); if "$p" --gtest_brief=1 >"sanitize-logs/$n.log" 2>&1; then echo ok; else echo "failed $n"; fi')
failed=$(printf '%s\n' "$status" | grep -c '^failed' || true)
passed=$(printf '%s\n' "$status" | grep -c '^ok' || true)
for n in $(printf '%s\n' "$status" | sed -n 's/^failed //p'); do
  echo "=== $n"; tail -n 60 "sanitize-logs/$n.log"
done
if ctest --output-on-failure -R '^InstalledPackage\.' "$@" >sanitize-logs/installed.log 2>&1; then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); cat sanitize-logs/installed.log
fi
echo "sanitizers: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
