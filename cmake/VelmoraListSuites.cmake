# Run by CTest (through a test include file of velmora_discover_suites): lists the
# GoogleTest executable's cases and adds one test per suite, which runs the suite's cases
# in one process, or one test per case for the suites that SPLIT names.
# Input variables: EXE, TARGET, SUFFIX, SPLIT (a regular expression or empty), LABEL,
# ENVIRONMENT (a ;-list), WORKDIR, SPLIT_COST, TSAN_REPEATS (the split cases, Suite.Case,
# that also get the label "repeat"), TSAN_SUITES (suite names, or empty: when given,
# only the suites it names get tests, and a name no suite has gives a failing test),
# TSAN_REST (TRUE: with TSAN_SUITES, only the suites it does not name get tests, and no
# check), SUITE_COSTS (Suite=cost items: the COST of that suite's test;
# Suite.Case=cost: added to SPLIT_COST for that case's)
# and NAMED (every case the build's lists name: one whose suite
# this executable has but whose case it does not gives a failing test).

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

function(velmora_add_suite_test name filter labels)
    add_test("${name}" "${EXE}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES
                         LABELS "${labels}"
                         WORKING_DIRECTORY "${WORKDIR}"
                         ENVIRONMENT "${ENVIRONMENT}"
                         ${ARGN})
endfunction()

set(suite "")
set(split FALSE)
set(suites "")
set(cases "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(split FALSE)
        set(suite_labels "${LABEL}")
        list(FIND TSAN_SUITES "${suite}" kept)
        set(skip FALSE)
        if(TSAN_REST AND NOT kept EQUAL -1)
            set(skip TRUE)
        elseif(NOT TSAN_REST AND NOT TSAN_SUITES STREQUAL "" AND kept EQUAL -1)
            set(skip TRUE)
        endif()
        if(suite MATCHES "DISABLED_")
            set(suite "")
        elseif(skip)
            # Another executable of this build registers this suite.
        elseif(NOT SPLIT STREQUAL "" AND suite MATCHES "${SPLIT}")
            set(split TRUE)
        else()
            set(suite_cost 0)
            foreach(item IN LISTS SUITE_COSTS)
                if(item MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
                    set(suite_cost ${CMAKE_MATCH_2})
                endif()
            endforeach()
            velmora_add_suite_test("${suite}${SUFFIX}" "${suite}.*" "${suite_labels}" COST "${suite_cost}")
        endif()
    elseif(line MATCHES "^  ([^ ]+)$")
        set(test_case "${CMAKE_MATCH_1}")
        list(APPEND cases "${suite}.${test_case}")
        if(split AND NOT test_case MATCHES "^DISABLED_")
            set(labels "${suite_labels}")
            list(FIND TSAN_REPEATS "${suite}.${test_case}" repeat)
            if(NOT repeat EQUAL -1)
                list(APPEND labels repeat)
            endif()
            set(case_cost ${SPLIT_COST})
            foreach(item IN LISTS SUITE_COSTS)
                if(item MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL "${suite}.${test_case}")
                    math(EXPR case_cost "${SPLIT_COST} + ${CMAKE_MATCH_2}")
                endif()
            endforeach()
            velmora_add_suite_test("${suite}.${test_case}${SUFFIX}" "${suite}.${test_case}"
                                   "${labels}" COST "${case_cost}")
        endif()
    endif()
endforeach()

if(TSAN_REST)
    set(TSAN_SUITES "")
endif()
foreach(named IN LISTS TSAN_SUITES)
    list(FIND suites "${named}" suite_index)
    if(suite_index EQUAL -1)
        string(MAKE_C_IDENTIFIER "${named}" unknown)
        add_test("${TARGET}${SUFFIX}_NAMES_NO_SUITE_${unknown}" "${TARGET}${SUFFIX}_NAMES_NO_SUITE_${unknown}")
        set_tests_properties("${TARGET}${SUFFIX}_NAMES_NO_SUITE_${unknown}" PROPERTIES LABELS "${LABEL}")
    endif()
endforeach()

list(REMOVE_DUPLICATES NAMED)
foreach(named IN LISTS NAMED)
    # CTest reads this file with no policies set, so without if(IN_LIST).
    string(REGEX REPLACE "\\.[^.]*$" "" named_suite "${named}")
    list(FIND suites "${named_suite}" suite_index)
    list(FIND cases "${named}" case_index)
    if(NOT suite_index EQUAL -1 AND case_index EQUAL -1)
        string(MAKE_C_IDENTIFIER "${named}" unknown)
        add_test("${TARGET}${SUFFIX}_NAMES_NO_CASE_${unknown}" "${TARGET}${SUFFIX}_NAMES_NO_CASE_${unknown}")
        set_tests_properties("${TARGET}${SUFFIX}_NAMES_NO_CASE_${unknown}" PROPERTIES LABELS "${LABEL}")
    endif()
endforeach()
