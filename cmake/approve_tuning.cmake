# SPDX-License-Identifier: Apache-2.0
# The build target approve-tuning: brings velsora-inspect up to date quietly (its build's
# lines are shown only when it fails), then runs its changes --approve, so that the
# approval's report is all that the target prints.
#   cmake -DBUILD_DIR=... -DINSPECT=... -DTREE=... [-DEMULATOR=...] -P approve_tuning.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target velsora-inspect
    OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message("${build_output}")
    message(FATAL_ERROR "approve-tuning: velsora-inspect did not build; nothing approved")
endif()
execute_process(COMMAND ${EMULATOR} ${INSPECT} changes --approve --tree ${TREE} RESULT_VARIABLE approved)
if(NOT approved EQUAL 0)
    message(FATAL_ERROR "approve-tuning: nothing approved")
endif()
