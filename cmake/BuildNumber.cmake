# The application's build number, derived from its version so that every new version has a new build
# number: MAJOR * 1000000 + MINOR * 1000 + PATCH ("0.1.0" gives 1000, "1.2.3" gives 1002003), which
# also rises with every version. The what's-new sheet compares the build numbers of two runs, so a
# release that changes only its version still shows returning users its notes.
#
#   tarnwick_build_number(OUT_VAR VERSION OVERRIDE)
#
# A non-empty OVERRIDE (the cache variable TARNWICK_APP_BUILD_NUMBER) is taken as it stands, for a packager's
# second build of one version. A part of the version above 999 cannot be packed and stops the
# configuration.
function(tarnwick_build_number out version override)
  if(NOT override STREQUAL "")
    set(${out} "${override}" PARENT_SCOPE)
    return()
  endif()
  if(NOT version MATCHES "^([0-9]+)(\\.([0-9]+))?(\\.([0-9]+))?$")
    message(FATAL_ERROR "The version \"${version}\" is not MAJOR[.MINOR[.PATCH]]")
  endif()
  set(parts "${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}" "${CMAKE_MATCH_5}")
  set(number 0)
  foreach(part IN LISTS parts)
    if(part STREQUAL "")
      set(part 0)
    endif()
    if(part GREATER 999)
      message(FATAL_ERROR "The version \"${version}\" has a part above 999; set TARNWICK_APP_BUILD_NUMBER")
    endif()
    math(EXPR number "${number} * 1000 + ${part}")
  endforeach()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()
