# SPDX-License-Identifier: Apache-2.0
# The tests by kind of program.  Each function adds a test together with its
# label, so that none goes without one and `ctest -L LABEL` runs one kind:
#   library   the library's exports as a host program calls them
#   data      the tuning data: blocks, approved texts, tables, the field table
#   tools     the host tools end to end, the examples of the docs, the style
#   browser   the report in headless Chromium
#   memcheck  the tools under valgrind
#   fuzz      each fuzz target for a bounded time
#   elf       the library file: exports, imports, size, build paths
#   abi       the exports and the types they reach against the baseline
# The files of a label's tests lie in tests/LABEL/ (the fuzz targets in fuzz/).
#
# Besides its own arguments, every function but velsora_gtest takes
#   TIMEOUT SECONDS, SKIP_RETURN_CODE N (a skipped test), WORKING_DIRECTORY D,
#   ENVIRONMENT VAR=VALUE...
set(VELSORA_TEST_LABELS library data tools browser memcheck fuzz elf abi)

set(VELSORA_TEST_VALUES TIMEOUT SKIP_RETURN_CODE WORKING_DIRECTORY)

# Stops the configuration when the label is none of the labels.
function(velsora_check_test_label test label)
    if(NOT label IN_LIST VELSORA_TEST_LABELS)
        list(JOIN VELSORA_TEST_LABELS ", " labels)
        message(FATAL_ERROR "test ${test}: its label '${label}' is none of ${labels}")
    endif()
endfunction()

# velsora_command_test(NAME LABEL COMMAND PROGRAM ARGS...): a program and its arguments.
function(velsora_command_test name label)
    cmake_parse_arguments(test "" "${VELSORA_TEST_VALUES}" "COMMAND;ENVIRONMENT" ${ARGN})
    velsora_check_test_label(${name} ${label})
    if(NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "test ${name}: velsora_command_test(NAME LABEL COMMAND PROGRAM ARGS...), "
                            "not '${test_UNPARSED_ARGUMENTS}'")
    endif()
    if(test_WORKING_DIRECTORY)
        add_test(NAME ${name} COMMAND ${test_COMMAND} WORKING_DIRECTORY ${test_WORKING_DIRECTORY})
    else()
        add_test(NAME ${name} COMMAND ${test_COMMAND})
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${label})
    foreach(property TIMEOUT SKIP_RETURN_CODE)
        if(DEFINED test_${property})
            set_tests_properties(${name} PROPERTIES ${property} ${test_${property}})
        endif()
    endforeach()
    if(test_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
    endif()
endfunction()

# The path of a test's script: as given when absolute, else in the folder that adds the test.
function(velsora_test_script out script)
    if(IS_ABSOLUTE ${script})
        set(${out} ${script} PARENT_SCOPE)
    else()
        set(${out} ${CMAKE_CURRENT_SOURCE_DIR}/${script} PARENT_SCOPE)
    endif()
endfunction()

# velsora_shell_test(NAME LABEL SCRIPT [ARGS...]): a script run as it is.
function(velsora_shell_test name label script)
    cmake_parse_arguments(test "" "${VELSORA_TEST_VALUES}" "ENVIRONMENT" ${ARGN})
    velsora_test_script(path ${script})
    set(passed)
    foreach(value IN LISTS VELSORA_TEST_VALUES)
        if(DEFINED test_${value})
            list(APPEND passed ${value} ${test_${value}})
        endif()
    endforeach()
    if(test_ENVIRONMENT)
        list(APPEND passed ENVIRONMENT ${test_ENVIRONMENT})
    endif()
    velsora_command_test(${name} ${label} COMMAND ${path} ${test_UNPARSED_ARGUMENTS} ${passed})
endfunction()

# velsora_python_test(NAME LABEL SCRIPT [PYTHON INTERPRETER] [ARGS...]): a Python script, run by
# the interpreter given (one found with the modules it needs) or else the Python 3 found, with the
# Python fixtures of tests/support on its module path.
function(velsora_python_test name label script)
    cmake_parse_arguments(test "" "PYTHON;${VELSORA_TEST_VALUES}" "ENVIRONMENT" ${ARGN})
    velsora_test_script(path ${script})
    if(NOT test_PYTHON)
        # Found once for the folder that includes the tests: each find asks the interpreter again.
        if(NOT Python3_EXECUTABLE)
            find_package(Python3 REQUIRED COMPONENTS Interpreter)
        endif()
        set(test_PYTHON ${Python3_EXECUTABLE})
    endif()
    set(passed)
    foreach(value IN LISTS VELSORA_TEST_VALUES)
        if(DEFINED test_${value})
            list(APPEND passed ${value} ${test_${value}})
        endif()
    endforeach()
    velsora_command_test(${name} ${label} COMMAND ${test_PYTHON} ${path} ${test_UNPARSED_ARGUMENTS} ${passed}
                         ENVIRONMENT PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support ${test_ENVIRONMENT})
endfunction()

# velsora_gtest(PROGRAM LABEL PREFIX SOURCES... [LIBRARIES ...] [EXPORTS]): a GoogleTest program
# over the tests' support library; each case is a test of its own, PREFIX.SUITE.CASE, listed when
# ctest runs (under the emulator in a cross build); a value-parameterised case by the name its
# suite's name function gives, without the value GoogleTest lists beside it.  EXPORTS: the
# program's symbols are seen by the library it loads (its fopen and fclose, which stand in for the
# lens-info file).
function(velsora_gtest program label prefix)
    cmake_parse_arguments(test "EXPORTS" "" "LIBRARIES" ${ARGN})
    velsora_check_test_label(${program} ${label})
    add_executable(${program} ${test_UNPARSED_ARGUMENTS})
    target_link_libraries(${program} PRIVATE velsora_test_support ${test_LIBRARIES} GTest::gtest_main)
    if(test_EXPORTS)
        set_target_properties(${program} PROPERTIES ENABLE_EXPORTS ON)
    endif()
    gtest_discover_tests(${program} TEST_PREFIX ${prefix}. NO_PRETTY_VALUES PROPERTIES LABELS ${label}
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
