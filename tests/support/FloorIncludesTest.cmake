# The configure's check of the control's includes (orvane_floor_include_faults,
# cmake/Floors.cmake) run on a small tree made for it: it names each include that
# climbs out of a folder or names a path from the root, and each folder that is no
# floor, and nothing else. Run as:
#   cmake -DSOURCE=<source tree> -DWORK=<scratch folder> -P FloorIncludesTest.cmake
cmake_minimum_required(VERSION 3.24)
include(${SOURCE}/cmake/Floors.cmake)

# file | its text | what the check says of it ("" for nothing)
set(cases
  "state/Low.cpp|#include \"../face/Top.h\"|state/Low.cpp includes ../face/Top.h"
  "render/Draw.h|  #  include <../interact/Mouse.h> // spaced|render/Draw.h includes ../interact/Mouse.h"
  "scales/Deep.cpp|#include \"state/../face/Top.h\"|scales/Deep.cpp includes state/../face/Top.h"
  "output/Back.cpp|#include \"state/..\"|output/Back.cpp includes state/.."
  "pages/designer/Plugin.cpp|#include \"/src/control/face/Top.h\"|pages/designer/Plugin.cpp includes /src/control/face/Top.h"
  "face/Top.h|#include \"state/ChartState.h\"\n#include <QString>|"
  "render/Same.cpp|#include \"render/Draw.h\"\n#include \"platform/draw/Gdi.h\"|"
  "interact/Dots.cpp|#include \"interact/..Odd.h\"|"
  "include/Public.h|#include \"platform/Variant.h\"|"
  "output/Quiet.cpp|// #include \"../face/Top.h\"|"
  "core/Old.h|#include \"state/ChartState.h\"|core/ is no floor")

file(REMOVE_RECURSE "${WORK}")
set(said)
set(unsaid)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 text)
  list(GET case 2 expected)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE "${WORK}/${file}" "${text}\n")
  if(expected)
    list(APPEND said "${expected}")
  else()
    list(APPEND unsaid "${file} includes")
  endif()
endforeach()

orvane_floor_include_faults(${WORK} found)
list(JOIN found "\n" found)
set(faults)
foreach(line IN LISTS said)
  string(FIND "${found}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND faults "not said: ${line}")
  endif()
endforeach()
foreach(line IN LISTS unsaid)
  string(FIND "${found}" "${line}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "said though it holds: ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${faults}\nThe check said:\n${found}")
endif()
