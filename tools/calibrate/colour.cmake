# SPDX-License-Identifier: Apache-2.0
# The colour calibration: the chart's geometry and reference, its reading from
# a raw mosaic, the matrix fit, a picture of the capture for the report and a
# synthetic chart from a known camera.
add_library(velsora_calibrate_colour STATIC
    ${CMAKE_CURRENT_LIST_DIR}/chart_falloff.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_preview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_reference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_sampling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_synthetic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_calibration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_difference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_fit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_minimiser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_spaces.cpp
)
target_include_directories(velsora_calibrate_colour PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velsora_calibrate_colour PUBLIC velsora_calibrate Eigen3::Eigen)

# The calibration's page, drawn by the report's script colour_report.py.
if(VELSORA_BUILD_TOOLS)
    add_library(velsora_calibrate_colour_report STATIC ${CMAKE_CURRENT_LIST_DIR}/colour_report.cpp)
    target_link_libraries(velsora_calibrate_colour_report PUBLIC velsora_calibrate_colour velsora_report)
endif()
