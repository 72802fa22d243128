# The control's floors, as the compiler keeps them: for the library's own files (the
# public headers), each floor's and the Designer plugin's, the compile command the
# build runs for them (compile_commands.json), on a small file of its own instead of
# theirs. A header of each floor at or below the files' own is found; one of each floor
# above is not, spelled "render/Legend.h", <render/Legend.h> or through the source
# tree's top ("control/render/Legend.h"); and including the first floor above fails to
# compile, naming the header. The library's command also compiles the public headers
# whole. Nothing else compiles: it takes a few seconds. Run as:
#   cmake -DSOURCE=<source tree> -DCOMMANDS=<compile_commands.json> -DWORK=<scratch folder>
#         -P FloorsTest.cmake
cmake_minimum_required(VERSION 3.24)
include(${SOURCE}/cmake/Floors.cmake)
set(control ${SOURCE}/control)
if(NOT EXISTS "${COMMANDS}")
  message(FATAL_ERROR "${COMMANDS} is missing: the build writes it (CMAKE_EXPORT_COMPILE_COMMANDS)")
endif()

# One header of each floor, named from the floor's top.
foreach(floor IN LISTS ORVANE_FLOORS)
  file(GLOB headers RELATIVE ${control} ${control}/${floor}/*.h)
  list(SORT headers)
  list(GET headers 0 header_${floor})
endforeach()

# Each target's files: the target's folder in the build, and the floors they stand on
# (none for the library's own files).
set(targets "Orvane4_4|")
set(below)
foreach(floor IN LISTS ORVANE_FLOORS)
  list(APPEND below ${floor})
  list(JOIN below "," reached)
  list(APPEND targets "orvane_${floor}|${reached}")
  # The Designer plugin stands on the pages' floor.
  if(floor STREQUAL "pages")
    list(APPEND targets "orvane4designer|${reached}")
  endif()
endforeach()

file(STRINGS ${COMMANDS} lines REGEX "^[ \t]*\"command\": ")
file(REMOVE_RECURSE ${WORK})
set(faults)
set(tried 0)
foreach(entry IN LISTS targets)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 target)
  list(GET entry 1 reached)
  string(REPLACE "," ";" reached "${reached}")
  # The compile command of one of the target's own files (not the one that makes its
  # precompiled header), on the probe instead of that file.
  set(command)
  foreach(line IN LISTS lines)
    if(line MATCHES " -o [^ ]*CMakeFiles/${target}\\.dir/" AND NOT line MATCHES " -o [^ ]*/cmake_pch[^ /]*[ \"]")
      string(REGEX REPLACE ",[ \t]*$" "" line "${line}")
      string(JSON command GET "{${line}}" command)
      break()
    endif()
  endforeach()
  if(NOT command)
    # The Designer plugin is built only where Designer's files are installed.
    if(NOT target STREQUAL "orvane4designer")
      list(APPEND faults "${target}: no compile command in ${COMMANDS}")
    endif()
    continue()
  endif()
  separate_arguments(args UNIX_COMMAND "${command}")
  # Left out: the output, the file, the dependency file and the precompiled header, as
  # gcc takes it (-include X) and as clang does (-Xclang -include[-pch] -Xclang X).
  set(probe_command)
  set(skip 0)
  set(xclang FALSE)
  foreach(arg IN LISTS args)
    if(skip GREATER 0)
      math(EXPR skip "${skip} - 1")
    elseif(xclang)
      set(xclang FALSE)
      if(arg MATCHES "^-include(-pch)?$")
        set(skip 2)
      elseif(NOT arg STREQUAL "-emit-pch")
        list(APPEND probe_command -Xclang "${arg}")
      endif()
    elseif(arg STREQUAL "-Xclang")
      set(xclang TRUE)
    elseif(arg MATCHES "^-(o|c|include|include-pch|MT|MF)$")
      set(skip 1)
    elseif(NOT arg MATCHES "^-(MD|Winvalid-pch|fpch-instantiate-templates)$")
      list(APPEND probe_command "${arg}")
    endif()
  endforeach()

  # What the target's files find.
  set(text "")
  foreach(header IN ITEMS "platform/Variant.h" "Orvane4_4.h")
    string(APPEND text "#if !__has_include(\"${header}\")\n#error ${header} is not found\n#endif\n")
  endforeach()
  set(above)
  foreach(floor IN LISTS ORVANE_FLOORS)
    set(header ${header_${floor}})
    if(floor IN_LIST reached)
      string(APPEND text "#if !__has_include(\"${header}\")\n#error ${header} is not found\n#endif\n")
    else()
      list(APPEND above ${floor})
      foreach(spelling IN ITEMS "\"${header}\"" "<${header}>")
        string(APPEND text "#if __has_include(${spelling})\n#error ${spelling} is found\n#endif\n")
      endforeach()
    endif()
    foreach(spelling IN ITEMS "\"control/${header}\"" "<control/${header}>")
      string(APPEND text "#if __has_include(${spelling})\n#error ${spelling} is found\n#endif\n")
    endforeach()
  endforeach()
  file(WRITE ${WORK}/${target}/reach.cpp "${text}")
  execute_process(COMMAND ${probe_command} -fsyntax-only ${WORK}/${target}/reach.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  math(EXPR tried "${tried} + 1")
  if(NOT result EQUAL 0)
    # gcc writes "error: #error X", clang "error: X".
    string(REGEX MATCHALL "error: [^\n]*" said "${err}")
    string(REGEX REPLACE "error: (#error )?" "" said "${said}")
    list(JOIN said ", " said)
    list(APPEND faults "${target}: ${said}${out}")
    if(NOT said)
      list(APPEND faults "${target}: ${err}")
    endif()
  endif()

  # The public headers, all of them, compile with the library's own flags (its warnings
  # among them), as this compiler has them: hosts build against them with either compiler.
  if(target STREQUAL "Orvane4_4")
    file(WRITE ${WORK}/${target}/public.cpp "#include \"Orvane4_4.h\"\n#include \"platform/PropertyBag.h\"\n")
    execute_process(COMMAND ${probe_command} -fsyntax-only ${WORK}/${target}/public.cpp
      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
      list(APPEND faults "${target}: the public headers do not compile:\n${out}${err}")
    endif()
  endif()

  # An include of the first floor above fails to compile.
  if(above)
    list(GET above 0 floor)
    set(header ${header_${floor}})
    file(WRITE ${WORK}/${target}/up.cpp "#include \"${header}\"\n")
    execute_process(COMMAND ${probe_command} -fsyntax-only ${WORK}/${target}/up.cpp
      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${err}" "${header}" named)
    if(result EQUAL 0)
      list(APPEND faults "${target}: #include \"${header}\" compiles")
    elseif(named EQUAL -1)
      list(APPEND faults "${target}: #include \"${header}\" fails without naming it:\n${err}")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "The floors (from the ground: ${ORVANE_FLOORS}) do not hold in the build:\n  ${faults}")
endif()
message(STATUS "The floors hold in the build: ${tried} targets tried")
