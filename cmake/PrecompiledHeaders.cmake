# Precompiled headers for the third-party headers that nearly every file of the project reads: the
# standard containers, simdjson, Boost.JSON, QtCore and QCoro (and GoogleTest for the tests). Parsing
# them took most of the time of compiling a small file; precompiled, each file loads them in a moment.
#
#   tarnwick_precompiled_headers(<target> [LIBRARY | TESTS | SERVICE_DOUBLE])
#
# Each kind's header is built once and reused by every target of that kind (REUSE_FROM): the libraries,
# the application and the benchmarks share one (LIBRARY), the client's test binaries another (TESTS),
# and the service double with its tests, which use nothing of the client, a third (SERVICE_DOUBLE).
# GCC says so (-Winvalid-pch) when a target's flags do not fit its kind's header, and then reads the
# headers themselves, so a mismatch costs time, never correctness.
#
# Only headers of other projects go here: the project's own headers change too often, and each file still
# includes what it uses, which the fuzz preset checks by building without precompiled headers.
# The fuzz preset builds without them.
set(tarnwick_pch_default ON)
if(TARNWICK_BUILD_FUZZERS)
  set(tarnwick_pch_default OFF)
endif()
option(TARNWICK_PRECOMPILE_HEADERS "Precompile the third-party headers that most files include" ${tarnwick_pch_default})

set(TARNWICK_PCH_STANDARD_HEADERS
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <tuple> <type_traits> <utility> <variant> <vector>)
set(TARNWICK_PCH_QT_HEADERS <QByteArray> <QCoreApplication> <QObject> <QString> <QUrl>)
set(TARNWICK_PCH_BOOST_JSON_HEADERS
  <boost/json/array.hpp> <boost/json/object.hpp> <boost/json/parse.hpp> <boost/json/serialize.hpp>
  <boost/json/value.hpp>)

set(TARNWICK_PCH_LIBRARY
  ${TARNWICK_PCH_STANDARD_HEADERS} <simdjson.h> ${TARNWICK_PCH_BOOST_JSON_HEADERS} ${TARNWICK_PCH_QT_HEADERS}
  <QCoroTask>)
set(TARNWICK_PCH_TESTS ${TARNWICK_PCH_LIBRARY} <gtest/gtest.h> <gmock/gmock.h>)
set(TARNWICK_PCH_SERVICE_DOUBLE
  ${TARNWICK_PCH_STANDARD_HEADERS} <boost/json.hpp> ${TARNWICK_PCH_QT_HEADERS} <QTcpServer> <QTcpSocket>
  <QWebSocket> <QWebSocketServer>)

# What a kind's files are compiled with: the usage requirements of the libraries they link, without the
# private ones of any single target (AmbrellCore's QT_CONCURRENT_LIB would make the header unusable for
# every other target). A target may add definitions that the headers below never read.
set(TARNWICK_PCH_LIBRARY_LINKS
  Qt6::Core Qt6::Network Qt6::WebSockets QCoro6::Core QCoro6::Network simdjson::simdjson Boost::json spdlog::spdlog_header_only)
set(TARNWICK_PCH_TESTS_LINKS ${TARNWICK_PCH_LIBRARY_LINKS} GTest::gtest GTest::gmock)
set(TARNWICK_PCH_SERVICE_DOUBLE_LINKS Qt6::Core Qt6::Network Qt6::WebSockets Boost::json)

function(tarnwick_precompiled_headers target)
  if(NOT TARNWICK_PRECOMPILE_HEADERS)
    return()
  endif()
  set(kind LIBRARY)
  if(ARGC GREATER 1)
    set(kind ${ARGV1})
  endif()
  if(NOT DEFINED TARNWICK_PCH_${kind})
    message(FATAL_ERROR "tarnwick_precompiled_headers: unknown kind ${kind}")
  endif()
  # The header of a kind is built by a target of its own, made on first use, that compiles nothing else.
  set(owner tarnwick_pch_${kind})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    target_link_libraries(${owner} PRIVATE ${TARNWICK_PCH_${kind}_LINKS})
    target_compile_definitions(${owner} PRIVATE QT_NO_KEYWORDS)
    tarnwick_warnings(${owner})
    target_precompile_headers(${owner} PRIVATE ${TARNWICK_PCH_${kind}})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()
