# SPDX-License-Identifier: Apache-2.0
# The colour calibration's parts, each against its source file; and the whole
# of it on synthetic charts from a known camera.
if(TARGET velsora_calibrate_colour)
    velsora_gtest(velsora_calibrate_colour_tests tools calibrate_colour
        ${CMAKE_CURRENT_LIST_DIR}/chart_falloff_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chart_geometry_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chart_preview_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chart_reference_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/chart_sampling_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/colour_calibration_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/colour_difference_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/colour_fit_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/colour_minimiser_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/colour_spaces_test.cpp
        LIBRARIES velsora_calibrate_colour
    )
endif()
if(TARGET velsora_calibrate_colour_report)
    velsora_gtest(velsora_calibrate_colour_report_tests tools calibrate_colour_report
                  ${CMAKE_CURRENT_LIST_DIR}/colour_report_test.cpp LIBRARIES velsora_calibrate_colour_report)
endif()
