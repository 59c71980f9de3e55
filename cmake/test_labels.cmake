# SPDX-License-Identifier: Apache-2.0
# Every test carries a label of its kind, so that `ctest -L KIND` runs one kind:
# set_tests_properties(NAME PROPERTIES LABELS KIND) right after add_test.
# velsora_check_test_labels() at the top of a folder's CMakeLists.txt checks
# each test that folder adds once the folder is read.
set(VELSORA_TEST_KINDS library data tools browser memcheck fuzz elf abi)

function(velsora_test_labels_checked)
    list(JOIN VELSORA_TEST_KINDS ", " kinds)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} LABELS labels)
        if(NOT labels)
            message(SEND_ERROR "test ${test} has no label: set_tests_properties(${test} PROPERTIES LABELS KIND),"
                               " KIND one of ${kinds}")
            continue()
        endif()
        foreach(label IN LISTS labels)
            if(NOT label IN_LIST VELSORA_TEST_KINDS)
                message(SEND_ERROR "test ${test}: label ${label} is not a kind (${kinds})")
            endif()
        endforeach()
    endforeach()
endfunction()

macro(velsora_check_test_labels)
    cmake_language(DEFER CALL velsora_test_labels_checked)
endmacro()
