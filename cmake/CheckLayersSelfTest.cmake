# The layer rule's check of itself: run on a tree that breaks the rule in known ways
# (tests/fixtures/layers/), it must fail and report exactly the lines of expected.txt there.
#
#   cmake -DCHECKER=cmake/CheckLayers.cmake -DFIXTURE=tests/fixtures/layers -P cmake/CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECKER}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks the rule:\n${output}${errors}")
endif()

string(REGEX MATCHALL "[^\n]+:[0-9]+: [^\n]+" reported "${errors}")
file(STRINGS ${FIXTURE}/expected.txt expected)
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n" reportedText "${reported}")
  string(REPLACE ";" "\n" expectedText "${expected}")
  message(FATAL_ERROR "the check reported\n${reportedText}\ninstead of\n${expectedText}")
endif()
list(LENGTH reported count)
message("The check reported the ${count} known breaks of the rule and no other")
