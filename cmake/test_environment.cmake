# SPDX-License-Identifier: Apache-2.0
# What the tests write stays in the build folder: velsora_tests_write_here()
# at the top of a folder's CMakeLists.txt gives each test that folder adds
# matplotlib's settings and font cache (which the report's plots would keep in
# HOME) in a folder of the build tree.
function(velsora_tests_write_here_now)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                     "MPLCONFIGDIR=set:${CMAKE_BINARY_DIR}/test-home/matplotlib")
    endforeach()
endfunction()

macro(velsora_tests_write_here)
    cmake_language(DEFER CALL velsora_tests_write_here_now)
endmacro()
