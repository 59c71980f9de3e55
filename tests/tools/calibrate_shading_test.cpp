// SPDX-License-Identifier: Apache-2.0
// The shading calibration on synthetic flats of a known truth: the mesh under
// each convention, the robustness of the cell means, and the flats refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/shading.h"
#include "tools/calibrate/synthetic_capture.h"

namespace velsora::calibrate {
namespace {

// Synthetic flats go through the whole path of the calibration: the scene is rendered, written as
// a DNG, read back, measured into cells by measure_flat and turned into a gain mesh by
// fit_shading. The mesh is compared with the gains the scene was made with, or with the mesh of a
// related flat or convention. Grid, origin and plane order enter only at the fit, so one measured
// flat can serve several conventions. Flats that are too bright or too dark have to be refused
// while measuring, before any fit.
raw_capture capture_of(const synthetic_scene& scene) {
    const std::string file = dng_bytes(synthetic_image(scene));
    return read_dng_bytes(std::vector<unsigned char>(file.begin(), file.end()), "flat.dng");
}

/* The largest relative error of the mesh's gains against the truth, over all planes and nodes. */
double worst_error(const shading_result& result, const mesh_planes& truth) {
    // The ratio makes the error relative, so nodes with high and low gains count alike: 2.02
    // against a true 2.00 is 0.01, as is 1.01 against 1.00.
    double worst = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t n = 0; n < MESH_NODES; ++n)
            worst = std::max(worst, std::abs(result.planes[k].gains[n] / truth[k][n] - 1));
    }
    return worst;
}

// The first three strings go to conventions_from as they stand; pattern is the filter of the flat.
// The plane order is chosen separately from the filter, so the cases also cover meshes whose
// planes are not in the order of the samples.
struct convention_case {
    const char* name;
    const char* grid;
    const char* origin;
    const char* planes;
    const char* pattern;
};

void PrintTo(const convention_case& c, std::ostream* out) {
    *out << "grid " << c.grid << ", origin " << c.origin << ", planes " << c.planes << ", pattern "
         << c.pattern;
}

class shading_conventions : public ::testing::TestWithParam<convention_case> {};

/* A flat of 1024 x 768 samples: its photon noise alone moves corner nodes by up to half a per cent (the
   benchmark measures the figure of a 12-megapixel flat); a convention applied wrongly moves them by tens. */
constexpr double SMALL_FLAT_TOLERANCE = 0.01;

TEST_P(shading_conventions, mesh_follows_the_truth) {
    const convention_case& c = GetParam();
    synthetic_scene scene;
    scene.width = 1024;
    scene.height = 768;
    scene.pattern = pattern_named(c.pattern);
    const mesh_conventions conventions = conventions_from(c.grid, c.origin, c.planes);
    const raw_capture flat = capture_of(scene);
    const shading_result result = fit_shading({measure_flat(flat)}, flat, conventions);
    // The truth is laid out under the same conventions as the result, so plane k and node n mean
    // the same place on both sides.
    EXPECT_LT(worst_error(result, true_gains(scene, conventions)), SMALL_FLAT_TOLERANCE);
    // Each plane has its own least gain at exactly 1, rather than one least gain shared by all
    // four, so the mesh carries no balance between the colours and never darkens a sample.
    for (const plane_shading& plane : result.planes)
        EXPECT_EQ(*std::min_element(plane.gains.begin(), plane.gains.end()), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    conventions, shading_conventions,
    ::testing::Values(convention_case{"defaults", "vertices", "top-left", "R,Gr,Gb,B", "RGGB"},
                      convention_case{"cell_centres", "cells", "top-left", "R,Gr,Gb,B", "RGGB"},
                      convention_case{"bottom_right", "vertices", "bottom-right", "R,Gr,Gb,B", "GRBG"},
                      convention_case{"top_right_cells", "cells", "top-right", "B,Gb,Gr,R", "BGGR"},
                      convention_case{"bottom_left", "vertices", "bottom-left", "Gr,R,B,Gb", "GBRG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(shading, conventions_move_the_nodes_as_named) {
    synthetic_scene scene;
    scene.width = 1024;
    scene.height = 768;
    const raw_capture flat = capture_of(scene);
    // Measured once and fitted three times: the noise is then the same in every mesh, and the
    // flipped nodes can be compared for equality without a tolerance.
    const flat_cells cells = measure_flat(flat);
    const shading_result plain =
        fit_shading({cells}, flat, conventions_from("vertices", "top-left", "R,Gr,Gb,B"));
    const shading_result flipped =
        fit_shading({cells}, flat, conventions_from("vertices", "bottom-right", "B,Gb,Gr,R"));
    for (std::size_t n = 0; n < MESH_NODES; ++n) {
        // Starting from the opposite corner reverses both axes, so node n becomes MESH_NODES - 1 -
        // n. The reversed plane list moves R from index 0 to 3 and, in the next check, B from 3 to
        // 0.
        EXPECT_EQ(flipped.planes[3].gains[MESH_NODES - 1 - n], plain.planes[0].gains[n]) << "node " << n;
        EXPECT_EQ(flipped.planes[0].gains[MESH_NODES - 1 - n], plain.planes[3].gains[n]) << "node " << n;
    }
    const shading_result cells_grid =
        fit_shading({cells}, flat, conventions_from("cells", "top-left", "R,Gr,Gb,B"));
    // Cell centres stand inside the vertices: the corner nodes need less gain.
    EXPECT_LT(cells_grid.planes[0].gains[0], plain.planes[0].gains[0]);
}

TEST(shading, dust_and_hot_pixels_do_not_move_the_mesh) {
    synthetic_scene clean;
    clean.width = 1024;
    clean.height = 768;
    clean.dust = 0;
    clean.hot = 0;
    // Copied after the size is set and both defects are zeroed, so the two scenes differ in dust
    // and hot pixels alone.
    synthetic_scene dirty = clean;
    dirty.dust = 400;
    dirty.hot = 500;
    const mesh_conventions conventions;
    const raw_capture a = capture_of(clean);
    const raw_capture b = capture_of(dirty);
    const shading_result without = fit_shading({measure_flat(a)}, a, conventions);
    const shading_result with = fit_shading({measure_flat(b)}, b, conventions);
    double worst = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t n = 0; n < MESH_NODES; ++n)
            worst = std::max(worst, std::abs(with.planes[k].gains[n] / without.planes[k].gains[n] - 1));
    }
    // The two meshes are compared with each other and not with the truth, which allows a bound
    // five times tighter than SMALL_FLAT_TOLERANCE.
    EXPECT_LT(worst, 0.002);
}

TEST(shading, the_black_pattern_is_subtracted_position_by_position) {
    synthetic_scene scene;
    scene.width = 1024;
    scene.height = 768;
    // Four unlike levels, so that one taken for another shows. Black left in the signal flattens
    // the fall-off: a centre of 300 over a corner of 100 needs a gain of 3, but with 50 too much
    // on both it is 350 / 150, about 2.33. The low light level below makes such an offset weigh
    // more.
    scene.black = {40, 120, 200, 10};
    scene.level = 0.3;
    const mesh_conventions conventions;
    const raw_capture flat = capture_of(scene);
    EXPECT_LT(
        worst_error(fit_shading({measure_flat(flat)}, flat, conventions), true_gains(scene, conventions)),
        SMALL_FLAT_TOLERANCE);
}

// The exposure of a flat that must be refused: level is the light of the whole scene, light_red
// the share of its red plane. message is the part of the text that has to appear, with the plane
// it names.
struct refused_flat {
    const char* name;
    double level;
    double light_red;
    const char* message;
};

void PrintTo(const refused_flat& c, std::ostream* out) {
    *out << "level " << c.level << ", red light " << c.light_red << ": " << testing::PrintToString(c.message);
}

class refused_flats : public ::testing::TestWithParam<refused_flat> {};

TEST_P(refused_flats, are_named_with_plane_and_figure) {
    synthetic_scene scene;
    scene.level = GetParam().level;
    scene.light[0] = GetParam().light_red;
    // Without hot pixels the figures rest on the exposure the case sets, not on stray bright
    // samples.
    scene.hot = 0;
    const raw_capture flat = capture_of(scene);
    try {
        measure_flat(flat);
        FAIL() << "the flat was taken";
    } catch (const capture_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(flats, refused_flats,
                         ::testing::Values(refused_flat{"clipped", 1.3, 0.55, "plane Gr: "},
                                           refused_flat{"dark", 0.03, 0.55, "plane R: its centre lies at 1."},
                                           refused_flat{"dark_red_only", 0.8, 0.05,
                                                        "plane R: its centre lies at 3."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velsora::calibrate
