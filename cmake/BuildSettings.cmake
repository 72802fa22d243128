# Settings for the project's own targets: warnings as errors on demand, the linker, and
# moc only where a target has something for it. Projects built against the installed
# package (tests/installed_host/) get none of these: they build as a host would.

# CI builds with warnings as errors (.ci/run sets ORVANE_WARNINGS_AS_ERRORS=ON for
# scripts/build.sh), so that a warning in the project's own code fails the run rather
# than scrolling past.
option(ORVANE_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's own code as errors" OFF)
if(ORVANE_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# gold links the library, Tallowby and the test programs three to four times faster than
# the default linker; where the compiler cannot use it, the default one links.
option(ORVANE_USE_GOLD "Link with gold where it is installed" ON)
if(ORVANE_USE_GOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold ORVANE_HAVE_GOLD)
  if(ORVANE_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# moc runs for a target only when one of its source files declares a Qt object
# (Q_OBJECT, Q_GADGET or Q_NAMESPACE): for the others AUTOMOC would scan every file and
# compile an empty moc file on each build. Called at the end of the top CMakeLists.txt
# for every target of the tree, so a new target or a new Qt object is picked up at the
# next configure (scripts/build.sh configures on every build).
function(orvane_enable_automoc_where_needed dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(srcs ${target} SOURCES)
    get_target_property(src_dir ${target} SOURCE_DIR)
    foreach(src ${srcs})
      # Generator expressions, and objects another target or tree compiles.
      if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cpp|h)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${src_dir})
      if(EXISTS ${src})
        file(STRINGS ${src} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          set_target_properties(${target} PROPERTIES AUTOMOC ON)
          break()
        endif()
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    orvane_enable_automoc_where_needed(${sub})
  endforeach()
endfunction()

# The library, the platform layer and Tallowby's library compile their files a few to a
# translation unit (CMake's unity build), as the test programs do: each translation unit
# of the library pays about a second for loading its precompiled header and compiles
# the Qt and standard inline functions it uses once more, which for most of the
# library's short files is more than their own code costs. ORVANE_UNITY_LIBRARIES=OFF
# compiles every file on its own, to check that a file still includes what it uses.
#
# A file that defines a helper under a name another file of its target also uses for
# one of its own (in its anonymous namespace) cannot share a unit with that file. Such
# files are named after APART, one quoted list of files per unit, each list of files
# that do not clash with one another; the target's other files go
# ORVANE_UNITY_LIBRARY_FILES to a unit in their order. A clash shows as a redefinition
# or an ambiguous call. Files named after BESIDE join the target's first unit without
# counting toward its size: a file that includes only headers the unit's files include
# anyway costs next to nothing there, and a unit of its own otherwise.
option(ORVANE_UNITY_LIBRARIES "Compile the libraries' files a few to a translation unit" ON)
# GCC takes the files of a unit for headers and warns of a class with a member or a base
# whose type lies in an anonymous namespace, a warning meant for headers included by
# several translation units; a unit is one. Clang has no such warning, and with
# warnings as errors it refuses an option it does not know.
set(ORVANE_UNITY_WARNING_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
set(ORVANE_UNITY_LIBRARY_FILES 8 CACHE STRING "Source files per translation unit of a library's unity build")
function(orvane_unity_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "APART;BESIDE")
  if(NOT ORVANE_UNITY_LIBRARIES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVANE_UNITY_LIBRARY_FILES})
  target_compile_options(${target} PRIVATE ${ORVANE_UNITY_WARNING_OPTIONS})
  if(NOT arg_APART AND NOT arg_BESIDE)
    return()
  endif()
  # Every file is given its unit by name (CMake's GROUP mode).
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(dir ${target} SOURCE_DIR)
  set(apart)
  foreach(file IN LISTS arg_BESIDE)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${dir})
    list(APPEND apart ${file})
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP batch_0)
  endforeach()
  set(unit 0)
  foreach(files IN LISTS arg_APART)
    separate_arguments(files)
    foreach(file IN LISTS files)
      cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${dir})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "orvane_unity_library(${target}): no file ${file}")
      endif()
      list(APPEND apart ${file})
      set_source_files_properties(${file} PROPERTIES UNITY_GROUP apart_${unit})
    endforeach()
    math(EXPR unit "${unit} + 1")
  endforeach()
  get_target_property(srcs ${target} SOURCES)
  set(n 0)
  foreach(src IN LISTS srcs)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir})
    if(src MATCHES "\\.cpp$" AND NOT src IN_LIST apart)
      math(EXPR batch "${n} / ${ORVANE_UNITY_LIBRARY_FILES}")
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP batch_${batch})
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
endfunction()
