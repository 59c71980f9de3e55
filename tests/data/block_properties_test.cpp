// SPDX-License-Identifier: Apache-2.0
// The property table and the facts of the approved tuning at run time: every
// block the library copies holds both, a copy with one value broken is named
// by cell and property, any bytes at all are checked without a fault and
// reported within the fields each property names, and values as a
// calibration measures them on another module depart from facts only.
#include "tuning/properties/block_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tests/support/velsora_library.h"
#include "tools/lib/field_names.h"
#include "tools/lib/field_values.h"
#include "tools/lib/scalar_kinds.h"
#include "tuning/properties/block_property_check.h"

namespace velsora_test {
namespace {

using velsora::properties::every_property;
using velsora::properties::finding;
namespace layout = velsora::layout;

// Copies the bytes into a real block object, which gives the checks proper alignment and typed
// fields. The vector must hold at least sizeof(zsl_tuning_block) bytes, as memcpy reads that many
// whatever its size.
std::unique_ptr<velsora::zsl_tuning_block> block_of(const std::vector<std::uint8_t>& bytes) {
    auto block = std::make_unique<velsora::zsl_tuning_block>();
    std::memcpy(block.get(), bytes.data(), sizeof *block);
    return block;
}

/* The findings of the property table and of the facts together. */
std::vector<finding> findings_in(const std::vector<std::uint8_t>& bytes) {
    // The temporary block is gone once this returns, so a finding may carry names and indices but
    // nothing that points into the block.
    return velsora::properties::findings_of(every_property, *block_of(bytes));
}

/* The findings as check names them: "cells: property". */
std::set<std::string> named(const std::vector<finding>& found) {
    // A set makes the comparison independent of the order in which checks run, and folds two
    // findings of the same cells and property into one.
    std::set<std::string> names;
    for (const finding& f : found) {
        names.insert(std::string(velsora::properties::cells_named(f).text) + ": " + std::string(f.property));
    }
    return names;
}

/* Where a cell lies, named as check names it ("field", "field[3]", "field[3].member", "field.member"). */
struct cell_place {
    // In bytes from the start of the block, with the element and member already added in.
    std::size_t offset;
    const layout::type_info* type;
};

// Resolves a name to exactly one cell and throws invalid_argument for anything else, so a misspelt
// cell in the tables below stops the test instead of writing to a wrong place.
cell_place place_of(std::string_view cell) {
    const velsora::tools::name_lookup found = velsora::tools::look_up_name(cell);
    if (!found.error.empty()) throw std::invalid_argument(found.error);
    // Relies on a lookup without an error having selected at least one field; the size is compared
    // just below.
    const velsora::tools::field_selection& one = found.selected.front();
    const layout::field& field = layout::field_table[one.field];
    // Two ways to be ambiguous: the name selects several fields, or it selects one array field but
    // gives no index. A field with a count of 1 needs no index and is taken as element 0.
    if (found.selected.size() != 1 || (field.count > 1 && !one.element))
        throw std::invalid_argument(std::string(cell) + " names more than one cell");
    const std::size_t offset = velsora::tools::element_offset(field, one.element.value_or(0));
    // With a member the cell is that member inside the element, so its own type decides how the
    // value is stored; without one the cell has the type of the whole field.
    if (one.member != nullptr) return {offset + one.member->offset, one.member->type};
    return {offset, field.type};
}

/* The block with the value written to the cell, in the cell's type. */
std::vector<std::uint8_t> with_value(std::vector<std::uint8_t> bytes, std::string_view cell, double value) {
    // The block is passed and returned by value, so each call works on its own copy and the
    // library's block stays as it was.
    const cell_place place = place_of(cell);
    // visit_scalar turns the run-time kind into a compile-time type and calls the lambda with it.
    // For a kind that is no scalar it returns the false given last, which becomes the exception
    // below.
    const bool stored = velsora::tools::visit_scalar(
        place.type->kind,
        [&]<class T>(std::type_identity<T>) {
            // The double is converted to the cell's type first: 2.9 becomes the nearest float, 254
            // a byte. The value has to fit that type, and NaN may go to floating-point cells only,
            // since converting it to an integer is undefined.
            velsora::tools::store(static_cast<T>(value), bytes.data() + place.offset);
            return true;
        },
        false);
    if (!stored) throw std::invalid_argument(std::string(cell) + " is a record, not a value");
    return bytes;
}

// The baseline for the corruptions below: as an unchanged copy gives no finding, whatever a
// corrupted copy reports comes from the written values. Comparing sets of names, not just
// emptiness, makes a failure print the findings.
TEST(block_properties, hold_in_every_block_the_library_copies) {
    for (variant v : all_variants) {
        EXPECT_EQ(named(findings_in(copied_block(v))), std::set<std::string>{}) << variant_name(v);
    }
}

/* A value written to a cell, named as check names cells. */
struct write {
    const char* cell;
    // A double holds every float and every 32-bit integer exactly, so one type serves all cells.
    double value;
};

/* One value (or two, where a property relates them) written into a copy of a variant's block, and every
   finding check must give for it. */
struct corruption {
    const char* what;
    variant of;
    // Applied in order, and at least one is needed, since the failure message reads the first.
    // Triplet 5 needs two writes because both of its outer gains must be the reciprocal of 1.03
    // before the property is broken.
    std::vector<write> writes;
    // The complete set, including findings at cells that were not written. With tone entry 600 of
    // set A put to 0, entry 600 falls below 599, entry 601 then climbs by more than 2, and entry
    // 600 of set B no longer repeats set A: three findings from one write.
    std::set<std::string> findings;
};

// Stands for a value that compares false with everything, so a range check written as "below the
// minimum or above the maximum" would let it through; the adjust factor case shows that it is
// reported.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// clang-format off
const corruption corruptions[] = {
    {"a falling tone entry", variant::fenwo, {{"tone_curve_sets.tone_set_a_curves[1].tone_entries[600]", 0}},
     {"tone_curve_sets.tone_set_a_curves[1].tone_entries[600]: tone curves never fall",
      "tone_curve_sets.tone_set_a_curves[1].tone_entries[601]: tone curves climb by at most 2",
      "tone_curve_sets.tone_set_b_curves[1].tone_entries[600]: tone set B repeats set A"}},
    {"a tone curve short of 255", variant::default_variant,
     {{"tone_curve_sets.tone_set_b_curves[3].tone_entries[1023]", 254}},
     {"tone_curve_sets.tone_set_b_curves[3].tone_entries[1023]: tone curves never fall",
      "tone_curve_sets.tone_set_b_curves[3].tone_entries[1023]: tone curves run from 0 to 255"}},
    {"a mesh point off its plane's shape", variant::kestrimond, {{"shading_meshes[0].plane_2[40]", 2.9}},
     {"shading_meshes[0].plane_2[0..220]: mesh planes 1 and 2 nearly equal",
      "shading_meshes[0].plane_2[23]: mesh columns are bowls",
      "shading_meshes[0].plane_2[39]: mesh rows are bowls",
      "shading_meshes[0].plane_2[40]: mesh gains within their plane's range",
      "shading_meshes[0].plane_2[40]: mesh top alone at a corner",
      "shading_meshes[1].plane_2[40]: mesh records repeat record 0",
      "shading_meshes[2].plane_2[40]: mesh records repeat record 0",
      "shading_meshes[3].plane_2[40]: mesh records repeat record 0",
      "shading_meshes[4].plane_2[40]: mesh records repeat record 0"}},
    {"a mesh point of record 3 alone", variant::wendora, {{"shading_meshes[3].plane_1[100]", 1.5}},
     {"shading_meshes[3].plane_1[100]: mesh records repeat record 0"}},
    {"a falling exposure row", variant::kestrimond, {{"exposure_table.exposure_rows[100].line_count", 10}},
     {"exposure_table.exposure_rows[100].line_count: line counts never fall",
      "exposure_table.exposure_rows[100]: exposure rises",
      "exposure_table.exposure_rows[100]: exposure steps near 1.03",
      "exposure_table.exposure_rows[101]: exposure steps near 1.03"}},
    {"an exposure gain above 16.0", variant::wendora, {{"exposure_table.exposure_rows[200].gain_q8", 5000}},
     {"exposure_table.exposure_rows[200].gain_q8: exposure gains within 1.0 .. 16.0",
      "exposure_table.exposure_rows[200]: exposure steps near 1.03",
      "exposure_table.exposure_rows[201]: exposure rises",
      "exposure_table.exposure_rows[201]: exposure steps near 1.03"}},
    {"a row count past the rows", variant::kestrimond, {{"exposure_table.exposure_row_count", 331}},
     {"exposure_table.exposure_rows[330]: exposure rows in use are not zero"}},
    {"a row kept past the count below gain 16.0", variant::kestrimond,
     {{"exposure_table.exposure_rows[328].gain_q8", 4000}},
     {"exposure_table.exposure_rows[328].gain_q8: rows past the count hold gain 16.0",
      "exposure_table.exposure_rows[329]: exposure steps near 1.03"}},
    {"a row behind the zero rows", variant::fenwo, {{"exposure_table.exposure_rows[400].gain_q8", 256}},
     {"exposure_table.exposure_rows[400]: zero rows end the table"}},
    {"a matrix row sum off 1", variant::pelta, {{"colour_matrix_sets[0].matrix_a.coef[0]", 2.2}},
     {"colour_matrix_sets[0].matrix_a.coef[0..2]: matrix rows sum to 1",
      "colour_matrix_sets[1].matrix_a.coef[0]: matrix set 1 repeats set 0"}},
    {"a diagonal below 1", variant::default_variant, {{"colour_matrix_sets[0].matrix_b.coef[4]", 0.9}},
     {"colour_matrix_sets[0].matrix_b.coef[3..5]: matrix rows sum to 1",
      "colour_matrix_sets[0].matrix_b.coef[4]: matrix diagonals lead their rows",
      "colour_matrix_sets[1].matrix_b.coef[4]: matrix set 1 repeats set 0"}},
    {"a chroma zero stored as -0.0", variant::fenwo,
     {{"chroma_luma_sets.chroma_luma_entries_a[5].chroma_coef[2]", -0.0}},
     {"chroma_luma_sets.chroma_luma_entries_a[5].chroma_coef[2]: constant chroma entries",
      "chroma_luma_sets.chroma_luma_entries_a[5].chroma_coef[2]: zero coefficients are +0.0"}},
    {"an inverting entry without its offset", variant::kestrimond,
     {{"chroma_luma_sets.chroma_luma_entries_a[7].luma_offset", 0}},
     {"chroma_luma_sets.chroma_luma_entries_a[7].luma_offset: chroma-luma entry 7 inverts entry 0",
      "chroma_luma_sets.chroma_luma_entries_a[7].luma_offset: luma is the BT.601 luma"}},
    {"ycbcr luma weights off", variant::wendora, {{"ycbcr_matrices[3].matrix[1]", 0.5}},
     {"ycbcr_matrices[3].matrix[0..2]: ycbcr row 0 is the BT.601 luma",
      "ycbcr_matrices[3].matrix[1]: ordinary ycbcr entries repeat entry 0"}},
    {"a header word with a high flag", variant::default_variant, {{"header_word", 0x00020205}},
     {"header_word: header word"}},
    {"a reference channel gain off 1", variant::fenwo, {{"channel_gains[2].gain[1]", 1.1}},
     {"channel_gains[2].gain[1]: channel 1 gain is 1"}},
    {"triplet 5 made the reciprocal of point 0", variant::kestrimond,
     {{"channel_gains[5].gain[0]", 1 / 1.03}, {"channel_gains[5].gain[2]", 1 / 1.03}},
     {"reference_points[0].point[0..1]: triplet 5 undoes no point"}},
    {"a reference point out of range", variant::dask, {{"reference_points[6].point[1]", 0.85}},
     {"reference_points[6].point[1]: reference points in range"}},
    {"an adjust factor of NaN", variant::fenwo, {{"reference_points[2].adjust[0]", NaN}},
     {"reference_points[2].adjust[0]: adjust factors in range"}},
    {"inverted byte limits", variant::kestrimond, {{"byte_range_sets.records[0].range_b.lower", 255}},
     {"byte_range_sets.records[0].range_b: byte limits ascend"}},
    {"a level pair not 100 apart", variant::wendora, {{"scalar_params.level_pair[1]", 0}},
     {"scalar_params.level_pair[1]: level pairs lie 100 apart"}},
    {"a flag of 2", variant::pelta, {{"scalar_params.flag_bytes[2]", 2}},
     {"scalar_params.flag_bytes[2]: flags are 0 or 1"}},
    {"output levels of no known range", variant::kestrimond, {{"misc_params.misc_limits.lower", 20}},
     {"misc_params.misc_limits: output levels are a known range"}},
    {"misc_int_f without its copies", variant::dask, {{"misc_params.misc_int_f", 43}},
     {"misc_params.misc_short_pair_c[1]: misc_int_f has its copies",
      "misc_params.misc_shorts[1]: misc_int_f has its copies",
      "misc_params.misc_shorts[9]: misc_int_f has its copies"}},
    {"a level set that opens above 0", variant::fenwo, {{"level_sets.levels_a[0]", 5}},
     {"level_sets.levels_a[0]: level sets open and close with 0"}},
    {"an anchor outside its bounds", variant::default_variant, {{"level_sets.anchor_int", 1000}},
     {"level_sets.anchor_int: level anchor fits the bounds"}},
    {"a double table entry off 1.0", variant::kestrimond, {{"double_tables[2].double_entries[50]", 1.5}},
     {"double_tables[2].double_entries[50]: double table entries are 1.0"}},
    {"a float kernel that does not sum to 1", variant::default_variant,
     {{"float_kernel_section.float_kernel_records[0].kernel_a[4]", 2.5}},
     {"float_kernel_section.float_kernel_records[0].kernel_a[0..8]: float kernels sum to 1",
      "float_kernel_section.float_kernel_records[1].kernel_a[4]: float kernel records repeat record 0"}},
    {"an edge kernel no longer symmetric", variant::wendora,
     {{"edge_kernel_section.edge_kernels_first.kernel5_a[1]", 0}},
     {"edge_kernel_section.edge_kernels_first.kernel5_a[0..24]: second differences sum to 0",
      "edge_kernel_section.edge_kernels_first.kernel5_a[1]: kernels are mirror symmetric",
      "edge_kernel_section.edge_kernels_first.kernel5_a[21]: kernels are mirror symmetric",
      "edge_kernel_section.edge_kernels_first.kernel5_a[3]: kernels are mirror symmetric",
      "edge_kernel_section.edge_kernels_first.kernel5_b[5]: kernel5_b is the transpose of kernel5_a"}},
    {"a band split off 256", variant::fenwo,
     {{"edge_kernel_section.edge_kernels_second.bands[1].split_a[0]", 41}},
     {"edge_kernel_section.edge_kernels_second.bands[1].split_a[0..1]: band splits add up to 256",
      "edge_kernel_section.edge_kernels_second.bands[1].split_b[0]: band splits add up to 256"}},
    {"a window edge below the one before it", variant::default_variant,
     {{"window_section.window_groups[1].window[2]", 100}},
     {"window_section.window_groups[1].window[2]: windows ascend"}},
    {"a step curve point off its steps", variant::kestrimond,
     {{"step_curve_section.step_curve_records[0].curve_c[10]", 17}},
     {"step_curve_section.step_curve_records[0].curve_c[10]: step curves climb in steps",
      "step_curve_section.step_curve_records[0].curve_c[11]: step curves never fall",
      "step_curve_section.step_curve_records[1].curve_c[10]: step curve records repeat record 0"}},
    {"a rising falloff curve", variant::pelta, {{"falloff_section_a.falloff_a_records[1].falloff_curve[8]", 1.5}},
     {"falloff_section_a.falloff_a_records[1].falloff_curve[8]: falloff curves fall from 1.0",
      "falloff_section_b.falloff_b_records[1].falloff_curve[8]: falloff_b records repeat falloff_a records"}},
    {"a dip curve that ends too low", variant::default_variant,
     {{"falloff_section_a.falloff_a_records[2].dip_curve[7]", -0.5}},
     {"falloff_section_a.falloff_a_records[2].dip_curve[7]: dip curves dip once",
      "falloff_section_a.falloff_a_records[2].dip_curve[7]: dip curves end in -0.123736 .. -0.026069",
      "falloff_section_b.falloff_b_records[2].dip_curve[7]: falloff_b records repeat falloff_a records"}},
    {"a span param of the narrow records in record 0", variant::kestrimond,
     {{"falloff_section_a.falloff_a_records[0].probe_1.span_param", 2416}},
     {"falloff_section_a.falloff_a_records[0].probe_1.span_param: span params follow the record",
      "falloff_section_b.falloff_b_records[0].probe_1.span_param: falloff_b records repeat falloff_a records"}},
    {"wide bounds that end elsewhere", variant::dask,
     {{"falloff_section_a.falloff_a_wide_bounds[1].int_end", 300}},
     {"falloff_section_a.falloff_a_wide_bounds[1].int_end: wide bounds open below the falloff bounds",
      "falloff_section_a.falloff_a_wide_bounds[1]: wide bounds open below the falloff bounds"}},
    {"falloff_b half switched off", variant::fenwo, {{"falloff_section_b.falloff_b_quad.f0", 1.0}},
     {"falloff_section_b.falloff_b_quad: falloff_b is switched off whole",
      "tail_param_section.tail_quad.f0: tail repeats the falloff_b bounds and quad"}},
    {"inverted bounds", variant::fenwo, {{"step_curve_section.step_curve_bounds.int_start", 400}},
     {"step_curve_section.step_curve_bounds: bounds are ordered"}},
    {"a gap byte not zero", variant::wendora, {{"ycbcr_matrices[4].pad", 1}},
     {"ycbcr_matrices[4].pad: padding is zero"}},
    {"a reserved byte not zero", variant::kestrimond, {{"misc_params.misc_zero_run[50]", 7}},
     {"misc_params.misc_zero_run[50]: reserved fields are zero"}},
    {"a split pair off 128", variant::default_variant, {{"tail_param_section.tail_split_bytes[3]", 65}},
     {"tail_param_section.tail_split_bytes[2..3]: tail split bytes pair to 128"}},
    {"an entry row off its index", variant::kestrimond, {{"entry_table_section.entry_table[1].entry_f0", 3000}},
     {"entry_table_section.entry_table[1].entry_f0: entry rows in use follow their index"}},
    {"a twin level run broken", variant::pelta, {{"twin_level_section.twin_levels_b[4]", 99}},
     {"twin_level_section.twin_levels_b[4]: twin levels hold two runs"}},
    {"a quad whose integers rise", variant::dask, {{"edge_kernel_section.edge_kernel_quad.i1", 500}},
     {"edge_kernel_section.edge_kernel_quad: quads lead down"}},
};
// clang-format on

std::vector<std::uint8_t> corrupted(const corruption& c) {
    // Starts from a fresh copy each time, so corruptions do not build up from one case to the
    // next.
    std::vector<std::uint8_t> bytes = copied_block(c.of);
    // Each write works on the result of the one before, which is how a case can break a property
    // that relates two cells.
    for (const write& w : c.writes) bytes = with_value(bytes, w.cell, w.value);
    return bytes;
}

// Equality of the sets works both ways: a finding that is missing and one that is too many both
// fail. A write often shows at its neighbours too. Mesh point 40, in rows of 17, also upsets the
// row at point 39 and the column at point 23, which is 40 - 17. An exposure row 100 that falls
// breaks the step into row 100 and the step out of it into row 101.
TEST(block_properties, name_the_cell_and_the_property_a_corruption_breaks) {
    for (const corruption& c : corruptions) {
        // The message shows the first write only; a case with two is recognised by its
        // description.
        EXPECT_EQ(named(findings_in(corrupted(c))), c.findings)
            << c.what << ": " << c.writes.front().cell << " = " << c.writes.front().value << " in "
            << variant_name(c.of);
    }
}

/* The names of the properties the findings are of. */
std::set<std::string> properties_of(const std::vector<finding>& found) {
    // Drops the cells and keeps each name once, because a calibration may move hundreds of values
    // that all depart from the same fact.
    std::set<std::string> names;
    for (const finding& f : found) names.emplace(f.property);
    return names;
}

float six_decimals(double value) {
    // Rounds in double and narrows last, so 1.2345678 becomes 1234568 / 1e6 and then the float
    // nearest to 1.234568. Narrowing first would round a value that had already lost digits.
    return static_cast<float>(std::round(value * 1e6) / 1e6);
}

/* A variant's block as a calibration on another module writes it, and the facts it then departs from. */
struct calibrated {
    const char* what;
    variant of;
    // Changes the block in place. A plain function pointer is enough because the lambdas below
    // capture nothing.
    void (*calibrate)(velsora::zsl_tuning_block&);
    // Names of facts without cells, and the exact set: a fact that no longer departs fails the
    // test as much as a new one.
    std::set<std::string> departed;
};

// clang-format off
const calibrated calibrations[] = {
    {"a lens that shades half as much again", variant::pelta,
     [](velsora::zsl_tuning_block& b) {
         // All records are changed alike, so they still repeat record 0, which a change to one
         // record alone would break.
         for (auto& record : b.shading_meshes.records) {
             // The arrays decay to pointers into the record, so the loop writes to the block
             // itself and not to copies of the planes.
             for (float* plane : {record.plane_0, record.plane_1, record.plane_2, record.plane_3}) {
                 // Scales the part of the gain above 1.0: 1.0 stays 1.0, 1.2 becomes 1.3 and 2.0
                 // becomes 2.5. The factor is positive, so larger gains stay larger and the bowl
                 // shape of rows and columns survives, while ranges and step sizes move.
                 for (std::size_t e = 0; e < velsora::SHADING_MESH_POINTS; ++e)
                     plane[e] = six_decimals(1.0 + 1.5 * (plane[e] - 1.0));
             }
         }
     },
     {"mesh gains within their plane's range", "mesh steps are even", "mesh planes 1 and 2 nearly equal",
      "mesh planes part", "mesh rows are 17 points wide"}},
    {"a lens whose four planes shade alike", variant::fenwo,
     [](velsora::zsl_tuning_block& b) {
         for (auto& record : b.shading_meshes.records) {
             // Plane 1 is the source of all three copies and is never written, so their order does
             // not matter. Planes 1 and 2 end up identical and still depart from "nearly equal":
             // that fact expects a small difference, not none.
             std::copy(std::begin(record.plane_1), std::end(record.plane_1), record.plane_0);
             std::copy(std::begin(record.plane_1), std::end(record.plane_1), record.plane_2);
             std::copy(std::begin(record.plane_1), std::end(record.plane_1), record.plane_3);
         }
     },
     {"mesh gains within their plane's range", "mesh plane means in order", "mesh planes 1 and 2 nearly equal",
      "mesh planes part"}},
    {"a fitted matrix of strong cross terms", variant::kestrimond,
     [](velsora::zsl_tuning_block& b) {
         // Each row of three sums to 1, as the property table demands: 1.8 - 1.3 + 0.5, -0.2 + 0.9
         // + 0.3 and 0.1 - 0.4 + 1.3. Only facts are left to depart from: the middle diagonal of
         // 0.9 lies below 1, and cross terms such as -1.3 are large. New numbers here must keep
         // the row sums.
         const float fitted[velsora::COLOUR_MATRIX_COEFS] = {1.8f, -1.3f, 0.5f, -0.2f, 0.9f, 0.3f, 0.1f, -0.4f, 1.3f};
         // Both sets receive the same matrix, so set 1 still repeats set 0.
         for (auto& set : b.colour_matrix_sets.sets) {
             std::copy(std::begin(fitted), std::end(fitted), set.matrix_a.coef);
             std::copy(std::begin(fitted), std::end(fitted), set.matrix_b.coef);
         }
     },
     {"matrix diagonals lead their rows", "off-diagonal coefficients in range"}},
    {"the white point of a warmer module", variant::dask,
     [](velsora::zsl_tuning_block& b) {
         // Point 3 gets the same pair that the tests of the approved facts use for their white
         // point.
         b.reference_points.records[3].point[0] = 1.31f;
         b.reference_points.records[3].point[1] = 0.25f;
     },
     {"reference points in range"}},
};
// clang-format on

/* What a real module measures breaks none of the property table: the build, check and approval take it. */
TEST(block_properties, a_calibration_departs_from_facts_and_breaks_no_property) {
    // Runs each calibration on its own copy of the block, then asks the two halves of the check
    // separately: the properties must report nothing and the facts exactly what is listed.
    for (const calibrated& c : calibrations) {
        SCOPED_TRACE(std::string(c.what) + " in " + variant_name(c.of));
        auto block = block_of(copied_block(c.of));
        c.calibrate(*block);
        // If this fails, a property is too strict for the data of another module and belongs among
        // the facts, or the calibration above writes a block that is really inconsistent.
        EXPECT_EQ(named(velsora::properties::failing_properties(*block)), std::set<std::string>{});
        EXPECT_EQ(properties_of(velsora::properties::departing_facts(*block)), c.departed);
    }
}

// Declared ahead because each_can_fail uses it before its definition.
std::vector<std::vector<std::uint8_t>> arbitrary_blocks();

/* A property no corrupted or arbitrary block breaks would hold whatever the data. */
TEST(block_properties, each_can_fail) {
    // The views are kept after the findings they came from are destroyed, so a finding's property
    // name must refer to storage that outlives it, as the names in a constant table do.
    std::set<std::string_view> failed;
    for (const corruption& c : corruptions) {
        for (const finding& f : findings_in(corrupted(c))) failed.insert(f.property);
    }
    // Arbitrary blocks count as well, so a property without a corruption of its own passes if one
    // of these happens to break it.
    for (const std::vector<std::uint8_t>& bytes : arbitrary_blocks()) {
        for (const finding& f : findings_in(bytes)) failed.insert(f.property);
    }
    // A property added to the table needs a corruption above unless an arbitrary block already
    // breaks it. EXPECT lists all that never fail in one run.
    for (const auto& p : every_property) EXPECT_TRUE(failed.contains(p.name)) << p.name << " never fails";
}

/* Arbitrary bytes: a fault in a check (an overflow, a read outside a field) shows here under the sanitizers.
 */
std::vector<std::vector<std::uint8_t>> arbitrary_blocks() {
    std::vector<std::vector<std::uint8_t>> blocks;
    // Fills that reach the extremes of the types. 0x00 gives zeros; 0xFF gives NaN floats and -1
    // in signed integers; 0x80 gives 32-bit integers of -2139062144; 0x7F gives 2139062143 and
    // floats near 3.4e38. Sums and differences of such values overflow unless a check widens them
    // first.
    for (std::uint8_t fill : {0x00, 0xFF, 0x80, 0x7F}) blocks.emplace_back(ZSL_BLOCK_SIZE, fill);
    // The seed is fixed and the standard defines the output of mt19937, so each run sees the same
    // bytes and a failure can be repeated.
    std::mt19937 random(20240611);
    // The generator carries on from block to block, so the four differ from each other.
    for (int n = 0; n < 4; ++n) {
        std::vector<std::uint8_t> bytes(ZSL_BLOCK_SIZE);
        // One draw for each byte, of which the low eight bits are kept.
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        blocks.push_back(bytes);
    }
    return blocks;
}

// Nothing is said here about which findings arbitrary bytes give, only that there are some and
// that each is well formed: a known property, a field that property declares, elements inside the
// field and a member that exists.
TEST(block_properties, report_any_bytes_within_the_fields_each_property_names) {
    for (const std::vector<std::uint8_t>& bytes : arbitrary_blocks()) {
        const std::vector<finding> found = findings_in(bytes);
        // Holds for the all-zero block too: its tone curves, for one, do not reach 255.
        EXPECT_FALSE(found.empty());
        for (const finding& f : found) {
            // Looks the property up by name, so names in the table have to be unique; with a
            // duplicate the first entry's fields would be used.
            const auto p = std::find_if(every_property.begin(), every_property.end(),
                                        [&](const auto& candidate) { return candidate.name == f.property; });
            // Has to be an ASSERT: the next check dereferences p, which must not happen at the end
            // of the table.
            ASSERT_NE(p, every_property.end()) << f.property;
            // A property lists the fields it reads. A report on a field outside that list means
            // the list or the check is out of date.
            EXPECT_NE(std::find(p->fields.begin(), p->fields.end(), f.field), p->fields.end())
                << f.property << " reports " << layout::field_table[f.field].name()
                << ", a field it does not name";
            const layout::field& field = layout::field_table[f.field];
            // The findings cover a run of count elements from element on. Cells [3..5] of a field
            // of nine are element 3 and count 3, which end at 6 and fit; a run of no elements is
            // refused.
            EXPECT_TRUE(f.count >= 1 && f.element + f.count <= field.count)
                << velsora::properties::cells_named(f).text;
            // An empty member means the finding is about whole elements, as with "exposure rises"
            // on a row, while "line counts never fall" names the line_count of the row. Only a
            // named member can be looked for in the field's type.
            if (!f.member.empty()) {
                EXPECT_TRUE(std::any_of(field.type->begin(), field.type->end(),
                                        [&](const layout::member_info& m) { return m.name == f.member; }))
                    << velsora::properties::cells_named(f).text;
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
