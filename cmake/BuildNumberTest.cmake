# The build number's derivation from the version (cmake/BuildNumber.cmake), checked on a table.
#
#   cmake -P cmake/BuildNumberTest.cmake
#   cmake -DVERSION=0.1.0 -P cmake/BuildNumberTest.cmake   # the build number of one version, printed
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/BuildNumber.cmake)

if(DEFINED VERSION)
  tarnwick_build_number(number "${VERSION}" "")
  message("${number}")
  return()
endif()

# version, override, expected build number
set(cases
    "0.1.0||1000"
    "0.1.1||1001"
    "0.2.0||2000"
    "1.2.3||1002003"
    "0.10.0||10000"
    "2||2000000"
    "0.1||1000"
    "999.999.999||999999999"
    "0.1.0|7|7"
    "0.2.0|7|7")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 version)
  list(GET fields 1 override)
  list(GET fields 2 expected)
  tarnwick_build_number(number "${version}" "${override}")
  if(NOT number STREQUAL expected)
    string(APPEND failures "\n  ${version} (override \"${override}\"): ${number}, expected ${expected}")
  endif()
endforeach()

# Two versions never share a build number: a version change alone is a new build.
tarnwick_build_number(first "0.1.0" "")
tarnwick_build_number(second "0.1.1" "")
if(first STREQUAL second)
  string(APPEND failures "\n  0.1.0 and 0.1.1 share the build number ${first}")
endif()

# What cannot be packed stops the configuration.
foreach(version "1.1000.0" "0.1.0-beta" "")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    string(APPEND failures "\n  \"${version}\" gave a build number")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Build numbers:${failures}")
endif()
list(LENGTH cases count)
message("The ${count} versions give their build numbers")
