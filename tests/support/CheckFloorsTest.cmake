# The floors' check (cmake/CheckFloors.cmake) run on a small tree made for it: it
# must fail, naming each include that runs back up and each folder without a floor,
# and name nothing else. Run as:
#   cmake -DCHECK=<cmake/CheckFloors.cmake> -DWORK=<scratch folder> -P CheckFloorsTest.cmake
cmake_minimum_required(VERSION 3.24)

# file | its text | what the check says of it ("" for nothing)
set(cases
  "state/Low.cpp|#include \"face/Top.h\"|state/Low.cpp includes face/Top.h: face/ is above state/"
  "render/Draw.h|  #  include \"interact/Mouse.h\" // spaced|render/Draw.h includes interact/Mouse.h: interact/ is above render/"
  "pages/designer/Plugin.cpp|#include \"face/Top.h\"|pages/designer/Plugin.cpp includes face/Top.h: face/ is above pages/"
  "include/Public.h|#include \"state/ChartState.h\"|include/Public.h includes state/ChartState.h: state/ is above include/"
  "face/Top.h|#include \"state/ChartState.h\"|"
  "render/Same.cpp|#include \"render/Draw.h\"|"
  "scales/Quiet.cpp|// #include \"face/Top.h\"\n#include \"platform/Variant.h\"\n#include <QString>|"
  "core/Old.h|#include \"state/ChartState.h\"|core/ has no floor")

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

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\r\n]+" " " err "${err}")
set(faults)
if(result EQUAL 0)
  list(APPEND faults "the check passed a tree whose floors do not hold")
endif()
foreach(line IN LISTS said)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND faults "not said: ${line}")
  endif()
endforeach()
foreach(line IN LISTS unsaid)
  string(FIND "${err}" "${line}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "said though it holds: ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${faults}\nThe check said:\n${out}${err}")
endif()
