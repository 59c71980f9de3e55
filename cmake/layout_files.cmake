# SPDX-License-Identifier: Apache-2.0
# The files of the tree that follow from the layout headers (include/velsora/layout/), on the host.
#
# The record descriptions: tuning/fields/field_descriptions.h is what
# tuning/fields/gen_field_descriptions.py writes from the structs of include/velsora/layout/.  Before
# anything compiles the descriptions, and again whenever a layout header, the kept file or the
# generator changes, the host build compares the kept file with a fresh run; one that the generator
# does not give stops the build, naming the file, its first line that differs and the way forward
# (the target regenerate).  The cross builds compile the kept file as it is, without Python.
#
# The target regenerate rewrites every file that follows from the layout (cmake/regenerate.cmake):
# run it after a change of the layout on purpose.
# Included by the top CMakeLists.txt once the library, the tools and the tests are declared.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB layout_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/velsora/layout/*.h)
set(descriptions ${PROJECT_SOURCE_DIR}/tuning/fields/field_descriptions.h)
set(descriptions_generator ${PROJECT_SOURCE_DIR}/tuning/fields/gen_field_descriptions.py)
set(descriptions_checked ${CMAKE_BINARY_DIR}/field_descriptions.checked)
add_custom_command(OUTPUT ${descriptions_checked}
    COMMAND ${Python3_EXECUTABLE} ${descriptions_generator} --check
    COMMAND ${CMAKE_COMMAND} -E touch ${descriptions_checked}
    DEPENDS ${descriptions_generator} ${descriptions} ${layout_headers}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Checking tuning/fields/field_descriptions.h against the layout headers"
    VERBATIM)
add_custom_target(field-descriptions ALL DEPENDS ${descriptions_checked})
add_dependencies(velsora field-descriptions)
add_dependencies(velsora_tool_lib field-descriptions)

if(TARGET update-field-listing AND TARGET abi_baseline)
    add_custom_target(regenerate
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DTREE=${PROJECT_SOURCE_DIR}
                -DPYTHON=${Python3_EXECUTABLE} -P ${PROJECT_SOURCE_DIR}/cmake/regenerate.cmake
        VERBATIM)
endif()
