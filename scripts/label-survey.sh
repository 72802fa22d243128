#!/usr/bin/env bash
# A by-hand survey of X tick labels against QCustomPlot's tickers (scripts/survey/
# LabelSurvey.cpp says what it counts). It builds a small program in a scratch folder
# against this tree's built library (scripts/build.sh first) and QCustomPlot for Qt 6
# from the distribution's packages, runs it, and prints the summary; the views, one a
# line, go to the file named as the first argument (label-survey.tsv in the scratch
# folder without one). Nothing of it is part of the build, the tests or CI.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
work=${SURVEY_DIR:-/tmp/orvane-label-survey}
mkdir -p "$work/qcp"
[ -f build/control/libOrvane4_4.so ] || { echo "build the tree first: scripts/build.sh" >&2; exit 1; }
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# The library from its package; the header from the development package's archive,
# unpacked here, so that its dependency on the Qt 5 development files is not installed.
dpkg-query -W -f='${Status}' libqcustomplot2.1-qt6 2>/dev/null | grep -q "install ok installed" \
  || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq libqcustomplot2.1-qt6
if [ ! -f "$work/qcp/usr/include/qcustomplot.h" ]; then
  (cd "$work" && rm -f libqcustomplot-dev_*.deb && apt-get download -qq libqcustomplot-dev 2>/dev/null)
  dpkg-deb -x "$work"/libqcustomplot-dev_*.deb "$work/qcp"
fi
cat > "$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.21)
project(label_survey CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
add_executable(label_survey $tree/scripts/survey/LabelSurvey.cpp)
target_include_directories(label_survey PRIVATE $tree/tests $tree/control $tree/control/include
  $tree/build/include-roots/platform $work/qcp/usr/include)
target_link_libraries(label_survey PRIVATE $tree/build/control/libOrvane4_4.so
  /usr/lib/x86_64-linux-gnu/libQCustomPlotQt6.so.2.1 Qt6::Widgets Qt6::PrintSupport)
CMAKE
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j"${JOBS:-2}" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
TZ=UTC QT_QPA_PLATFORM=offscreen "$work/build/label_survey" "${1:-$work/label-survey.tsv}"
