# SPDX-License-Identifier: Apache-2.0
# The Debian packages of scripts/packages.txt install Python modules for the
# system's python3, which need not be the first python3 on PATH (a pyenv or
# virtual environment may stand in front of it).
# velsora_find_python(VAR MODULE...): VAR is the first python3 on PATH that
# imports every MODULE, or the python3 that find_package(Python3) found.
function(velsora_python_imports result candidate)
    # matplotlib writes its settings folder on first import: in the build folder, as in the tests.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MPLCONFIGDIR=${CMAKE_BINARY_DIR}/test-home/matplotlib
                            ${candidate} -c "import ${velsora_python_modules}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

macro(velsora_find_python variable)
    string(REPLACE ";" ", " velsora_python_modules "${ARGN}")
    find_program(${variable} NAMES python3 VALIDATOR velsora_python_imports)
    if(NOT ${variable})
        set(${variable} ${Python3_EXECUTABLE})
    endif()
endmacro()
