// SPDX-License-Identifier: Apache-2.0
// A camera like a phone's for the synthetic charts of the tests: a matrix of
// the kind the shipped sheets hold and the weak red and blue of a sensor under
// daylight.
#pragma once

#include "tools/calibrate/chart_sampling.h"
#include "tools/calibrate/chart_synthetic.h"

namespace velsora::calibrate {

inline Eigen::Matrix3d typical_matrix() {
    return (Eigen::Matrix3d() << 2.1175, -0.9607, -0.1568, -0.3756, 1.6704, -0.2948, -0.0148, -0.6561, 1.6709)
        .finished();
}

/* An 800 x 600 capture, the chart's patch pitch 84 pixels. */
inline synthetic_chart typical_chart() {
    synthetic_chart chart;
    chart.width = 800;
    chart.height = 600;
    chart.corners = {{{190, 170}, {610, 170}, {190, 422}, {610, 422}}};
    chart.matrix = typical_matrix();
    chart.gains = {1.9, 1.0, 1.6};
    return chart;
}

/* A 2400 x 1800 capture whose chart spans two thirds of its width: windows 107 pixels wide. */
inline synthetic_chart large_chart() {
    synthetic_chart chart = typical_chart();
    chart.width = 2400;
    chart.height = 1800;
    chart.corners = {{{400, 420}, {2000, 420}, {400, 1380}, {2000, 1380}}};
    return chart;
}

}  // namespace velsora::calibrate
