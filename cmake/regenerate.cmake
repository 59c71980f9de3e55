# SPDX-License-Identifier: Apache-2.0
# The build target regenerate: after a change of the layout (include/velsora/layout/) or of the property
# table (tuning/properties/) on purpose, rewrites every file of the tree that follows from them, step by
# step, and names those that moved:
#   tuning/fields/field_descriptions.h          tuning/fields/gen_field_descriptions.py
#   tuning/blocks/                              the host build (the sheets converted in today's layout)
#   tests/golden/field_table.txt                the target update-field-listing
#   abi/x86_64.abi, abi/interface_constants.txt the target abi_baseline of the host build
#   docs/sheets.md (the table of properties)    the target update-property-rows (cmake/property_rows.cmake)
#   abi/armv7-a.abi                             the target abi_baseline of the arm preset's build,
#                                               configured first where it is not yet; the whole arm
#                                               build, so that its tests then run on today's layout
# A step's build lines are shown only when it fails; then nothing after it runs.  The builds take
# CMAKE_BUILD_PARALLEL_LEVEL jobs from the environment, else 4, as the build presets do.
#   cmake -DBUILD_DIR=... -DTREE=... -DPYTHON=... -P regenerate.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} 4)
endif()

# The kept files that follow from the layout, with their digests.
function(kept_digests variable)
    file(GLOB files ${TREE}/tuning/fields/field_descriptions.h ${TREE}/tuning/blocks/*
         ${TREE}/tests/golden/field_table.txt ${TREE}/abi/*.abi ${TREE}/abi/interface_constants.txt
         ${TREE}/docs/sheets.md)
    set(digests "")
    foreach(file IN LISTS files)
        file(SHA256 ${file} digest)
        file(RELATIVE_PATH relative ${TREE} ${file})
        list(APPEND digests "${relative}=${digest}")
    endforeach()
    set(${variable} "${digests}" PARENT_SCOPE)
endfunction()

# step(WHAT COMMAND...): runs the command in the tree, quietly; its output and a stop when it fails.
function(step what)
    message("regenerate: ${what}")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${TREE}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message("${output}")
        message(FATAL_ERROR "regenerate: ${what} failed; the steps before it are done, none after it")
    endif()
endfunction()

kept_digests(before)
step("the record descriptions from include/velsora/layout/" ${PYTHON} tuning/fields/gen_field_descriptions.py)
step("the host build, which converts the sheets into tuning/blocks/" ${CMAKE_COMMAND} --build ${BUILD_DIR})
step("tests/golden/field_table.txt, abi/x86_64.abi and abi/interface_constants.txt"
     ${CMAKE_COMMAND} --build ${BUILD_DIR} --target update-field-listing abi_baseline)
step("the table of the properties in docs/sheets.md"
     ${CMAKE_COMMAND} --build ${BUILD_DIR} --target update-property-rows)
if(NOT EXISTS ${TREE}/build/arm/CMakeCache.txt)
    step("configuring the arm preset" ${CMAKE_COMMAND} --preset arm)
endif()
step("the arm preset's build and abi/armv7-a.abi from it"
     ${CMAKE_COMMAND} --build --preset arm --target all abi_baseline)
kept_digests(after)

set(moved "")
foreach(entry IN LISTS after)
    if(NOT entry IN_LIST before)
        string(REGEX REPLACE "=.*" "" file ${entry})
        list(APPEND moved ${file})
    endif()
endforeach()
foreach(entry IN LISTS before)
    string(REGEX REPLACE "=.*" "" file ${entry})
    if(NOT EXISTS ${TREE}/${file})
        list(APPEND moved "${file} (removed)")
    endif()
endforeach()
if(moved)
    list(JOIN moved "\n  " moved)
    message("regenerate: rewritten (read the git diff, commit them with the change):\n  ${moved}")
else()
    message("regenerate: every file that follows from the layout and the property table was as it is")
endif()
