# The control's floors (docs/ARCHITECTURE.md, "Layers and folders"), kept by the build:
# each floor's files compile with an include path that holds only the floors at and
# below their own, so an include of a floor above ("render/Legend.h" from state/, in
# quotes or angle brackets) finds no file and fails to compile.
#
# From the ground up. The chart's state (its settings, data, facts, error log) is the
# ground everything stands on; the control object's face (the public class's bodies,
# its creation, properties, bag and modes) sits on top. A folder inside a floor's
# folder (pages/designer/) is on that floor. Every floor reaches the public headers
# (control/include/, which include no floor) and the platform layer (platform/, the
# drawing engine platform/draw/ among it), and nothing else of the tree.
set(ORVANE_FLOORS state scales render interact output pages face)
# The folders made at configure time to be put on include paths: one per floor, and
# platform/, whose one link puts the platform layer on an include path.
set(ORVANE_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)
set(ORVANE_PLATFORM_ROOT ${ORVANE_INCLUDE_ROOTS}/platform)

# Makes the folder `root` hold exactly the links named in ARGN, each "name=folder", a
# symbolic link named `name` to `folder`. Called at every configure: a link already
# right is left as it is, one no longer named goes.
function(orvane_include_root root)
  file(MAKE_DIRECTORY ${root})
  set(names)
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" folder "${entry}")
    list(APPEND names ${name})
    if(IS_SYMLINK ${root}/${name})
      file(READ_SYMLINK ${root}/${name} was)
      if(was STREQUAL folder)
        continue()
      endif()
    endif()
    file(REMOVE ${root}/${name})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endforeach()
  file(GLOB present RELATIVE ${root} LIST_DIRECTORIES true ${root}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST names)
      file(REMOVE ${root}/${name})
    endif()
  endforeach()
endfunction()

# Writes `file`, a source file that includes every header among ARGN, each named from
# the folder `top` ("render/Legend.h" from control/), so that the headers compile with
# the include path of the target that compiles it. Written only when it changes.
function(orvane_headers_file file top)
  set(text "// Made by cmake/Floors.cmake (orvane_headers_file).\n")
  foreach(src IN LISTS ARGN)
    if(src MATCHES "\\.h$")
      file(RELATIVE_PATH header ${top} ${src})
      string(APPEND text "#include \"${header}\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# What an include path cannot keep: an include that climbs out of a folder ("../face/
# X.h", "state/../face/X.h", in quotes or angle brackets) or names a path from the root
# is looked up from the including file's folder, or any folder on the path, whatever
# that path holds. No file of the control (`control`, its folder) names one: every
# include names a file from the top of a floor, the public headers or the platform.
# A folder of the control that is no floor's (nor include/) is named too, for its files
# would compile with no floor's include path. Sets `out` to the faults found, one a line.
function(orvane_floor_include_faults control out)
  set(faults)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${control} ${control}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${control}/${folder} AND NOT folder IN_LIST ORVANE_FLOORS AND NOT folder STREQUAL "include")
      list(APPEND faults "${folder}/ is no floor: add it to ORVANE_FLOORS in cmake/Floors.cmake")
    endif()
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${control} ${control}/*.h ${control}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${control}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" included "${line}")
      if(included MATCHES "(^|/)\\.\\.(/|$)" OR included MATCHES "^/")
        list(APPEND faults "${file} includes ${included}: an include names its file from a floor's top, without ..")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()
