# The layer rule: which folder of the project may include which. Run as a test:
#
#   cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
#
# Every source file (.h, .hpp, .cpp, .cc, .in) under the folders below is read, and every include of a
# project file, `#include "…"` and also `#include <…>` naming one, must stay within its folder's list.
# A violation prints the file, its line and the include, and the check fails. The rule:
#
#   util: nothing; coding: util; logging: util, coding; events: util, logging;
#   config: util, coding, logging; models: util, coding, logging, config, cdn;
#   cdn: util, coding, config, models; messages: all of the above;
#   gateway and rest: all of the above and messages;
#   Ambrell: AmbrellCore; app: Ambrell and AmbrellCore; nothing outside tests/ includes tests/.
#
# The application's folders stand on floors, from the ground up:
#
#   core ← media ← message ← history, navigation, profiles ← accounts, onboarding ← settings ← shell ← main.cpp
#
# A folder of app/ may include the libraries and the folders of the floors below its own, never one of
# its own floor or above; the files directly in app/ (main.cpp) may include every folder of app/.
#
# (util, coding, … are the folders of AmbrellCore/.) A folder may always include itself. Tests may include
# anything of the project. A folder of AmbrellCore/ or app/ that the rule does not name fails until it is
# added here, and so does any other folder of the repository with source files: the rule has to say where
# a new folder stands. The application's folder app/ is checked as soon as it exists.
#
# A quoted include that names no folder of the project (a generated file such as "moc_Window.cpp" or
# "ui_Window.h") is read relative to the including file: it is checked if it leads into the project
# ("../tests/x.h") and left alone otherwise.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckLayers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# Units of the rule, each with the units it may include besides itself.
set(core_util)
set(core_coding core_util)
set(core_logging core_util core_coding)
set(core_events core_util core_logging)
set(core_config core_util core_coding core_logging)
set(core_models core_util core_coding core_logging core_config core_cdn)
set(core_cdn core_util core_coding core_config core_models)
set(core_messages core_util core_coding core_logging core_events core_config core_models core_cdn)
set(core_gateway ${core_messages} core_messages)
set(core_rest ${core_messages} core_messages)
set(core_all core_util core_coding core_logging core_events core_config core_models core_cdn core_messages
    core_gateway core_rest)
set(Ambrell ${core_all})
# The application's floors, as above; the folders named on one floor may not include each other.
set(app_floors "core" "media" "message" "history navigation profiles" "accounts onboarding" "settings" "shell")
set(app_below ${core_all} Ambrell)
set(app_units)
foreach(floor IN LISTS app_floors)
  string(REPLACE " " ";" floor_folders "${floor}")
  set(floor_units)
  foreach(folder IN LISTS floor_folders)
    set(app_${folder} ${app_below})
    list(APPEND floor_units app_${folder})
  endforeach()
  list(APPEND app_below ${floor_units})
  list(APPEND app_units ${floor_units})
endforeach()
# The files directly in app/ (main.cpp), above every floor.
set(app ${app_below})
# The benchmarks (bench/, built by hand with the release preset) are outside the rule above: they
# measure the libraries as the application uses them, and the application's own hot paths. They
# drive the gateway socket through the test suite's fake connection, clock and network, so they are
# the one folder outside tests/ that includes tests/, and only tests/support/.
set(bench ${core_all} Ambrell app ${app_units} tests_support)
# Every unit the rule names (an empty list, as util's, leaves its variable undefined).
set(units ${core_all} Ambrell app ${app_units} bench)

# The unit that a path relative to ROOT belongs to, or "" when the rule does not know it.
function(unit_of path out)
  set(unit "")
  if(path MATCHES "^AmbrellCore/([^/]+)/")
    set(unit "core_${CMAKE_MATCH_1}")
    if(NOT unit IN_LIST units)
      set(unit "unknown:AmbrellCore/${CMAKE_MATCH_1}")
    endif()
  elseif(path MATCHES "^app/([^/]+)/")
    set(unit "app_${CMAKE_MATCH_1}")
    if(NOT unit IN_LIST units)
      set(unit "unknown:app/${CMAKE_MATCH_1}")
    endif()
  elseif(path MATCHES "^tests/support/")
    set(unit tests_support)
  elseif(path MATCHES "^([^/]+)/")
    set(unit "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# Whether `from` may include `to`.
function(allowed from to out)
  set(ok FALSE)
  if(from STREQUAL to)
    set(ok TRUE)
  elseif(from STREQUAL "tests" OR from STREQUAL "tests_support")
    set(ok TRUE)  # tests may include anything of the project
  elseif(from IN_LIST units)
    if(to IN_LIST ${from})
      set(ok TRUE)
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# The line number of an include line in a file, for the report.
function(line_of source line out)
  file(READ "${ROOT}/${source}" content)
  string(FIND "${content}" "${line}" position)
  string(SUBSTRING "${content}" 0 ${position} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR number "${count} + 1")
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# A unit's folder as the report names it: "AmbrellCore/models/", "tests/", …
function(folder_name unit out)
  if(unit MATCHES "^core_(.*)$")
    set(name "AmbrellCore/${CMAKE_MATCH_1}/")
  elseif(unit MATCHES "^app_(.*)$")
    set(name "app/${CMAKE_MATCH_1}/")
  elseif(unit STREQUAL "tests_support")
    set(name "tests/support/")
  elseif(unit MATCHES "^unknown:(.*)$")
    set(name "${CMAKE_MATCH_1} (a folder the rule does not name)")
  else()
    set(name "${unit}/")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# The folders checked: every top-level folder of the repository but the build trees and hidden ones.
file(GLOB tops RELATIVE "${ROOT}" "${ROOT}/*")
set(failures 0)
set(checkedFiles 0)
foreach(top ${tops})
  if(NOT IS_DIRECTORY "${ROOT}/${top}" OR top MATCHES "^(\\.|build)" OR top STREQUAL "cmake"
     OR top STREQUAL "scripts")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}"
       "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.cc" "${ROOT}/${top}/*.in")
  foreach(source ${sources})
    math(EXPR checkedFiles "${checkedFiles} + 1")
    unit_of("${source}" from)
    if(top STREQUAL "tests")
      set(from tests)
    endif()
    if(from STREQUAL "tests_support")
      set(from tests)
    endif()
    if(NOT from MATCHES "^unknown:" AND NOT from IN_LIST units AND NOT from STREQUAL "tests")
      set(from "unknown:${top}")
    endif()
    # Only the include lines are read (whole files would be split at brackets inside their text).
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(delimiter "${CMAKE_MATCH_1}")
      set(included "${CMAKE_MATCH_2}")
      set(target "")
      if(included MATCHES "^(AmbrellCore|Ambrell|app|tests|bench)/")
        set(target "${included}")
      elseif(delimiter STREQUAL "\"")
        get_filename_component(directory "${source}" DIRECTORY)
        get_filename_component(resolved "${ROOT}/${directory}/${included}" ABSOLUTE)
        file(RELATIVE_PATH relative "${ROOT}" "${resolved}")
        if(NOT relative MATCHES "^\\.\\./" AND NOT relative STREQUAL "${directory}/${included}")
          set(target "${relative}")  # a relative include that leaves its own folder
        elseif(included MATCHES "\\.\\./")
          set(target "${relative}")
        endif()
      endif()
      if(target STREQUAL "")
        continue()
      endif()
      unit_of("${target}" to)
      if(to STREQUAL "")
        set(to "unknown:${target}")
      endif()
      if(from MATCHES "^unknown:")
        string(REGEX REPLACE "^unknown:" "" folder "${from}")
        line_of("${source}" "${line}" number)
        message("${source}:${number}: ${folder}/ has no place in the layer rule (cmake/CheckLayers.cmake): ${line}")
        math(EXPR failures "${failures} + 1")
        continue()
      endif()
      allowed("${from}" "${to}" ok)
      if(NOT ok)
        line_of("${source}" "${line}" number)
        folder_name("${from}" fromName)
        folder_name("${to}" toName)
        message("${source}:${number}: ${fromName} may not include ${toName}: ${line}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) break the layer rule")
endif()
message("Layer rule kept by ${checkedFiles} files")
