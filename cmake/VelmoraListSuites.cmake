# Run by CTest (through a test include file of velmora_discover_suites): lists the
# GoogleTest executable's cases and adds one test per suite, which runs the suite's cases
# in one process, or one test per case for the suites that SPLIT names.
# Input variables: EXE, TARGET, SUFFIX, SPLIT (a regular expression or empty), LABEL,
# ENVIRONMENT (a ;-list), WORKDIR, SPLIT_COST.

# An executable that is missing or cannot list its cases gives a failing test with the
# executable's label, so that a run of that label fails instead of leaving its cases out.
if(NOT EXISTS "${EXE}")
    add_test("${TARGET}${SUFFIX}_NOT_BUILT" "${TARGET}${SUFFIX}_NOT_BUILT")
    set_tests_properties("${TARGET}${SUFFIX}_NOT_BUILT" PROPERTIES LABELS "${LABEL}")
    return()
endif()

execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE listing_error
                RESULT_VARIABLE listing_status
                TIMEOUT 120)
if(NOT listing_status EQUAL 0)
    message(WARNING "${EXE} --gtest_list_tests failed (${listing_status}): ${listing_error}")
    add_test("${TARGET}${SUFFIX}_LIST_FAILED" "${TARGET}${SUFFIX}_LIST_FAILED")
    set_tests_properties("${TARGET}${SUFFIX}_LIST_FAILED" PROPERTIES LABELS "${LABEL}")
    return()
endif()

# List handling treats ';' and unbalanced brackets specially: take them out of the lines.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

function(velmora_add_suite_test name filter)
    add_test("${name}" "${EXE}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES
                         LABELS "${LABEL}"
                         WORKING_DIRECTORY "${WORKDIR}"
                         ENVIRONMENT "${ENVIRONMENT}"
                         ${ARGN})
endfunction()

set(suite "")
set(split FALSE)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        set(split FALSE)
        if(suite MATCHES "DISABLED_")
            set(suite "")
        elseif(NOT SPLIT STREQUAL "" AND suite MATCHES "${SPLIT}")
            set(split TRUE)
        else()
            velmora_add_suite_test("${suite}${SUFFIX}" "${suite}.*")
        endif()
    elseif(split AND line MATCHES "^  ([^ ]+)$")
        set(test_case "${CMAKE_MATCH_1}")
        if(NOT test_case MATCHES "^DISABLED_")
            velmora_add_suite_test("${suite}.${test_case}${SUFFIX}" "${suite}.${test_case}"
                                   COST "${SPLIT_COST}")
        endif()
    endif()
endforeach()
