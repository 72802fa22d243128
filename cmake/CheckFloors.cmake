# The control's floors hold: a file under control/<folder>/ includes from its own
# folder's floor and those below it, never from a floor above. Run as a script:
#   cmake -DROOT=<control folder> -P cmake/CheckFloors.cmake
# It fails naming every include that runs back up, and every folder given no floor.
#
# The floors from the ground up. The public headers (include/) use none of them; the
# chart's state (its settings, data, facts, error log) is the ground everything stands
# on; the control object's face (the public class's bodies, its creation, properties,
# bag and modes) sits on top. A folder inside a floor's folder (pages/designer/) is on
# that floor. An include is known by its first folder ("render/Legend.h"); includes of
# anything else (platform/, Qt, the public headers) are not the floors' concern.
cmake_minimum_required(VERSION 3.24)
if(NOT DEFINED FLOORS)
  set(FLOORS include state scales render interact output pages face)
endif()
if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "CheckFloors: ROOT (the control's folder) is not a folder: '${ROOT}'")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(faults)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${ROOT}/${folder}" AND NOT folder IN_LIST FLOORS)
    list(APPEND faults "${folder}/ has no floor: add it to FLOORS in cmake/CheckFloors.cmake")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  list(FIND FLOORS "${folder}" floor)
  if(floor EQUAL -1 OR folder STREQUAL file)
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" target "${included}")
    list(FIND FLOORS "${target}" above)
    if(above GREATER floor)
      list(APPEND faults "${file} includes ${included}: ${target}/ is above ${folder}/")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The control's floors (from the ground: ${FLOORS}) do not hold:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "The control's floors hold: ${count} files, floors ${FLOORS}")
