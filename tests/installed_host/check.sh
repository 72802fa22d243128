#!/usr/bin/env bash
# Installs the built control from the build tree $1 into a fresh prefix under $2,
# checks that the prefix holds the control and nothing else, then configures, builds
# and runs hosts against it: the host project beside this script, and the README's
# example programs, built with nothing but the README's own lines (its find_package and
# target_link_libraries lines) and a file that fails an example on any message box, the
# control's report of a value it refused. None sets a language level, so all compile at
# whatever the package asks of the compiler's default.
# Further arguments go to the hosts' configure (generator, compiler, flags).
set -euo pipefail
build_tree=$1
work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
readme=$here/../../README.md
rm -rf "$work"
mkdir -p "$work/readme_host"
# The hosts' runtime folder, where the session gives none (Qt would otherwise make
# one in the temporary folder and leave it there).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi
cmake --install "$build_tree" --prefix "$work/prefix" >/dev/null

# The install holds the control and nothing else: the library with its version links,
# the public headers, the CMake package and, where it was built, the Designer plugin.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build_tree/CMakeCache.txt")
libdir=${libdir:-lib}
needed=(include/Orvane4/Orvane4_4.h "$libdir/libOrvane4_4.so" "$libdir/cmake/Orvane4_4/Orvane4_4Config.cmake"
        "$libdir/cmake/Orvane4_4/Orvane4_4Targets.cmake")
if [ -e "$build_tree/plugins/designer/liborvane4designer.so" ]; then
  needed+=("$libdir/qt6/plugins/designer/liborvane4designer.so")
fi
for f in "${needed[@]}"; do
  if [ ! -e "$work/prefix/$f" ]; then
    echo "install: $f is missing" >&2
    exit 1
  fi
done
foreign=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' |
  grep -vE "^(include/Orvane4/|$libdir/libOrvane4_4\.so(\.[0-9]+)*\$|$libdir/cmake/Orvane4_4/|$libdir/qt6/plugins/designer/liborvane4designer\.so\$)" || true)
if [ -n "$foreign" ]; then
  echo "install: files that are not the control's:" >&2
  echo "$foreign" >&2
  exit 1
fi
cmake -S "$here" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null
cmake --build "$work/build"
# How long this host takes to start, draw its chart and end, on this machine as busy
# as it is now: the measure of the README example's run below.
started=$(date +%s%N)
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$work/build/installed_host"
host_ms=$(( ($(date +%s%N) - started) / 1000000 ))

# The README's indented block that follows the first line holding $1.
readme_block() {
  awk -v start="$1" '
    !found && index($0, start) { found = 1; next }
    found && /^    / { print substr($0, 5); inside = 1; next }
    found && inside && /^$/ { print ""; next }
    found && inside { exit }
  ' "$readme"
}
# The README's example programs, each after the first line holding its words, and the
# program each becomes: the README's target_link_libraries line names myprogram, and
# is repeated for each of the others with its name.
examples=("One chart with three samples" "A chart over ten years")
names=(myprogram dates)
lines=$(readme_block "finds the package")
if [ -z "$lines" ]; then
  echo "README host: the README's package lines were not found" >&2
  exit 1
fi
cat > "$work/readme_host/boxes.cpp" <<'EOF_BOXES'
// A message box (the control's report of a value it refused, or of a failure) ends the
// example with status 3 and its text: a README example shows its chart without one.
#include <platform/MessageBox.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {
void failOnBoxes()
{
    platform::MessageBox::setSink([](const platform::MessageBoxCall& box) {
        std::fprintf(stderr, "README example: a message box: %s\n", qPrintable(box.text));
        std::_Exit(3);
    });
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(failOnBoxes)
EOF_BOXES
{
  echo 'cmake_minimum_required(VERSION 3.24)'
  echo 'project(ReadmeHost LANGUAGES CXX)'
  for i in "${!examples[@]}"; do
    program=$(readme_block "${examples[i]}")
    if [ -z "$program" ]; then
      echo "README host: the README's example \"${examples[i]}\" was not found" >&2
      exit 1
    fi
    printf '%s\n' "$program" > "$work/readme_host/${names[i]}.cpp"
    echo "add_executable(${names[i]} ${names[i]}.cpp boxes.cpp)"
    printf '%s\n' "$lines" | sed "s/\bmyprogram\b/${names[i]}/g"
  done
} > "$work/readme_host/CMakeLists.txt"
cmake -S "$work/readme_host" -B "$work/readme_build" -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null
cmake --build "$work/readme_build"
# An example shows its chart until it is closed: still running (ended by the timeout,
# 124) after three times as long as the host above took to start, draw its chart and
# end, and two seconds more, is a chart shown without a crash and without a box. The
# time follows the machine's load, so a busy machine does not end the example before
# it has drawn.
limit_ms=$(( 3 * host_ms + 2000 ))
for i in "${!examples[@]}"; do
  status=0
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} timeout "$((limit_ms / 1000)).$(printf %03d $((limit_ms % 1000)))" \
    "$work/readme_build/${names[i]}" || status=$?
  if [ "$status" -ne 124 ]; then
    echo "README host: the example \"${examples[i]}\" ended with $status instead of showing its chart" >&2
    exit 1
  fi
done
echo "README host: ${#examples[@]} examples built with the compiler's default language level and showed their charts"
