# SPDX-License-Identifier: Apache-2.0
# The colour calibration's parts, each against its source file; and the whole
# of it on synthetic charts from a known camera.
if(TARGET velsora_calibrate_colour)
    add_executable(velsora_calibrate_colour_tests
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
    )
    target_link_libraries(velsora_calibrate_colour_tests PRIVATE velsora_calibrate_colour GTest::gtest_main)
    gtest_discover_tests(velsora_calibrate_colour_tests TEST_PREFIX calibrate_colour. PROPERTIES LABELS tools
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endif()
if(TARGET velsora_calibrate_colour_report)
    add_executable(velsora_calibrate_colour_report_tests ${CMAKE_CURRENT_LIST_DIR}/colour_report_test.cpp)
    target_link_libraries(velsora_calibrate_colour_report_tests PRIVATE velsora_calibrate_colour_report
                                                                        GTest::gtest_main)
    gtest_discover_tests(velsora_calibrate_colour_report_tests TEST_PREFIX calibrate_colour_report.
                         PROPERTIES LABELS tools DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endif()
