/*
 * Turns the variants' tuning blocks into SVG charts, heat maps and HTML tables, returned as
 * strings of markup. Fields are looked up by name with field_named; the index it gives leads to a
 * field's offset and count in field_table, or to its values through numbers_of, member_number and
 * element_text. Both tone plots name a curve by comparing its bytes with the constant shapes. The
 * heat maps take their scale from outside, and shading_range computes one that covers all
 * variants, so it has to run before shading_maps. No state is kept between calls.
 */
#include "tools/report_plots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "tools/field_values.h"
#include "tools/svg_plot.h"
#include "tuning/variants/tables/tone_shapes.h"

namespace velsora::tools::report {

namespace {

using layout::field_table;

struct named_shape {
    const char* name;
    const std::uint8_t* entries;
    const char* colour;
};

// The order matters if two shapes hold equal bytes: tone_shape_name returns the first match, so
// the later one would be reported as standing nowhere. Each name must begin with "tone_shape_",
// which short_shape_name cuts off by length.
constexpr named_shape TONE_SHAPES[] = {
    {"tone_shape_common", tables::tone_shape_common, "#1f77b4"},
    {"tone_shape_slow_start", tables::tone_shape_slow_start, "#2ca02c"},
    {"tone_shape_plateau", tables::tone_shape_plateau, "#d62728"},
    {"tone_shape_fast_start", tables::tone_shape_fast_start, "#9467bd"},
};

/* A shape's name without the "tone_shape_" all of them start with, for legends. */
std::string short_shape_name(const std::string& name) {
    // Cuts eleven characters without looking at them: "tone_shape_plateau" becomes "plateau". A
    // name shorter than the prefix, such as the empty one of an unknown shape, makes substr throw,
    // so tone_curves_plot tests for that first.
    return name.substr(std::strlen("tone_shape_"));
}

struct curve_ref {
    std::string label;
    std::size_t field;
};

/* The seven curves of a block: A0..A2, then B0..B3. */
std::vector<curve_ref> tone_curves() {
    std::vector<curve_ref> curves;
    for (int k = 0; k < 3; ++k) {
        curves.push_back({"A" + std::to_string(k), field_named("tone_curve_sets.tone_set_a_curves[" +
                                                               std::to_string(k) + "].tone_entries")});
    }
    for (int k = 0; k < 4; ++k) {
        curves.push_back({"B" + std::to_string(k), field_named("tone_curve_sets.tone_set_b_curves[" +
                                                               std::to_string(k) + "].tone_entries")});
    }
    return curves;
}

// Plots each level against its position, so entry 0 stands at x = 0 and the last of 1024 entries
// at x = 1023, the end of the axis tone_chart sets. Colour, label and dash are left to the caller.
svg::series curve_series(const std::vector<double>& levels) {
    svg::series s;
    for (std::size_t i = 0; i < levels.size(); ++i) s.points.emplace_back(static_cast<double>(i), levels[i]);
    return s;
}

svg::line_chart tone_chart(const std::string& id, const std::string& title) {
    svg::line_chart chart;
    chart.id = id;
    chart.title = title;
    chart.x = {0, 1023, false, "input index", svg::ticks(0, 1024, 128)};
    std::vector<double> levels = svg::ticks(0, 224, 32);
    levels.push_back(TONE_LEVEL_MAX);
    chart.y = {0, TONE_LEVEL_MAX, false, "output level", levels};
    return chart;
}

std::string html_table(const std::string& id, const std::string& caption,
                       const std::vector<std::string>& head,
                       const std::vector<std::vector<std::string>>& rows) {
    std::ostringstream out;
    out << "<table id=\"" << id << "\"><caption>" << svg::escape(caption) << "</caption><tr>";
    for (const std::string& h : head) out << "<th>" << svg::escape(h) << "</th>";
    out << "</tr>";
    for (const auto& row : rows) {
        out << "<tr>";
        for (const std::string& cell : row) out << "<td>" << svg::escape(cell) << "</td>";
        out << "</tr>";
    }
    out << "</table>";
    return out.str();
}

/* Every element of a field as text. */
std::vector<std::string> texts(block_view block, const std::string& name) {
    const std::size_t field = field_named(name);
    std::vector<std::string> out;
    for (std::size_t e = 0; e < field_table[field].count; ++e) out.push_back(element_text(block, field, e));
    return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/* "A2, B2 of wendora, dask" from (curve, variants holding it) pairs; "the other curves" where they are many.
 */
std::string where_it_stands(const std::vector<std::pair<std::string, std::string>>& holders) {
    if (holders.empty()) return "no curve";
    std::string curves;
    // Curves are listed by name only when the same variants hold all of them: A2 and B2 both held
    // by "x, y" give "A2, B2 of x, y". The first curve with other holders ends the loop and drops
    // the names gathered so far.
    for (const auto& [curve, variants] : holders) {
        if (variants != holders.front().second) return "most curves";
        curves += (curves.empty() ? "" : ", ") + curve;
    }
    return curves + " of " + holders.front().second;
}

}  // namespace

// Only a byte-for-byte match over all TONE_CURVE_ENTRY_COUNT entries counts, so one differing
// entry gives the empty name. The pointer must have that many readable bytes behind it.
std::string tone_shape_name(const unsigned char* entries) {
    for (const named_shape& shape : TONE_SHAPES) {
        if (std::memcmp(entries, shape.entries, TONE_CURVE_ENTRY_COUNT) == 0) return shape.name;
    }
    return {};
}

std::string tone_shapes_plot(const std::vector<tuning_bytes>& variants) {
    svg::line_chart chart = tone_chart("tone-shapes", "The four tone shapes and where they stand");
    chart.width = 560;
    chart.height = 360;
    const std::vector<curve_ref> curves = tone_curves();
    for (const named_shape& shape : TONE_SHAPES) {
        std::vector<std::pair<std::string, std::string>> holders;
        // Gathers, curve by curve, which variants hold this shape. Curves held by none are left
        // out, so where_it_stands sees an empty list only when the shape is used nowhere.
        for (const curve_ref& c : curves) {
            std::string holding;
            for (const tuning_bytes& v : variants) {
                if (tone_shape_name(v.bytes.data() + field_table[c.field].offset) == shape.name) {
                    holding += (holding.empty() ? "" : ", ") + v.label;
                }
            }
            if (!holding.empty()) holders.emplace_back(c.label, holding);
        }
        std::vector<double> levels(shape.entries, shape.entries + TONE_CURVE_ENTRY_COUNT);
        svg::series s = curve_series(levels);
        s.colour = shape.colour;
        s.label = short_shape_name(shape.name) + " (" + where_it_stands(holders) + ")";
        chart.lines.push_back(s);
    }
    return chart.render();
}

std::string tone_curves_plot(const tuning_bytes& variant) {
    // Both lists are indexed by the position in tone_curves(), so they need an entry for each of
    // its seven curves. The dash pattern starts again at B0.
    static constexpr const char* colours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#17becf",
                                              "#8c564b", "#e377c2", "#d62728"};
    static constexpr const char* dashes[] = {"", "6 3", "2 3", "", "6 3", "2 3", ""};
    svg::line_chart chart =
        tone_chart("tone-" + variant.label, variant.label + ": tone curves A0..A2, B0..B3");
    const std::vector<curve_ref> curves = tone_curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        svg::series s = curve_series(numbers_of(variant.bytes, curves[i].field));
        const std::string shape = tone_shape_name(variant.bytes.data() + field_table[curves[i].field].offset);
        s.colour = colours[i];
        s.dash = dashes[i];
        s.label = curves[i].label + ": " + (shape.empty() ? "own shape" : short_shape_name(shape));
        chart.lines.push_back(s);
    }
    return chart.render();
}

std::string exposure_plots(const tuning_bytes& variant) {
    const block_view block = variant.bytes;
    const std::size_t rows = field_named("exposure_table.exposure_rows");
    const std::size_t in_use = elements_in_use(block, rows);
    // Finds the last row whose gain or line count is not zero, searching the whole table and not
    // just the rows in use, so that values past the count are plotted too. It stays 0 when every
    // row is zero.
    std::size_t last_nonzero = 0;
    for (std::size_t r = 0; r < field_table[rows].count; ++r) {
        if (member_number(block, rows, r, "gain_q8") != 0 ||
            member_number(block, rows, r, "line_count") != 0) {
            last_nonzero = r;
        }
    }
    // Eight rows of room follow the last such row or the count, whichever is larger: a count of
    // 100 with row 120 not zero gives an axis to 128.
    const double shown = static_cast<double>(std::max(last_nonzero, in_use) + 8);

    svg::series used{{}, "#1f77b4", "row exposure, rows in use", "", false, false};
    svg::series beyond{{}, "#ff7f0e", "not zero beyond the count", "", true, false};
    svg::series gain{{}, "#2ca02c", "gain (gain_q8 / 256)", "", false, false};
    svg::series lines{{}, "#9467bd", "line_count (right axis)", "5 3", false, true};
    // Starting at 1 keeps both maxima positive: the logarithm below is never taken of zero, and
    // the line count axis rounds up to at least 500.
    double highest_lines = 1;
    double highest_exposure = 1;
    for (std::size_t r = 0; r <= last_nonzero; ++r) {
        const double g = member_number(block, rows, r, "gain_q8");
        const double l = member_number(block, rows, r, "line_count");
        // gain_q8 has eight fraction bits, so 512 is a gain of 2.0, and with 1000 lines the
        // exposure is 2000.
        const double exposure = g * l / 256.0;
        // The exposure maximum includes rows beyond the count because they share the chart; the
        // line count maximum does not, since the second chart draws rows in use only.
        highest_exposure = std::max(highest_exposure, exposure);
        if (r < in_use) {
            highest_lines = std::max(highest_lines, l);
            used.points.emplace_back(r, exposure);
            gain.points.emplace_back(r, g / 256.0);
            lines.points.emplace_back(r, l);
        } else if (g != 0 || l != 0) {
            beyond.points.emplace_back(r, exposure);
        }
    }
    const double x_step = shown > 300 ? 50 : 25;
    const svg::marker count_marker{static_cast<double>(in_use), "row count " + std::to_string(in_use)};

    svg::line_chart exposure;
    exposure.id = "exposure-" + variant.label;
    exposure.title = variant.label + ": row exposure (gain_q8 x line_count / 256)";
    exposure.x = {0, shown, false, "row", svg::ticks(0, shown, x_step)};
    // Rounds up to a whole power of ten: a highest exposure of 2000 has a logarithm of about 3.3,
    // so the axis ends at 10000.
    const double top = std::pow(10.0, std::ceil(std::log10(highest_exposure)));
    exposure.y = {1, top, true, "row exposure (log)", svg::decades(1, top)};
    exposure.lines = {used};
    if (!beyond.points.empty()) exposure.lines.push_back(beyond);
    exposure.markers = {count_marker};

    svg::line_chart gains;
    gains.id = "gain-lines-" + variant.label;
    gains.title = variant.label + ": gain and line count of the rows in use";
    gains.x = exposure.x;
    gains.y = {0, 16, false, "gain (x1.0)", svg::ticks(0, 16, 2)};
    const double line_step = highest_lines > 2000 ? 1000 : 500;
    // Rounds up to whole steps: 2300 lines take steps of 1000 and end at 3000, 1200 lines take
    // steps of 500 and end at 1500.
    const double line_top = std::ceil(highest_lines / line_step) * line_step;
    gains.y_right = {0, line_top, false, "line_count", svg::ticks(0, line_top, line_step)};
    gains.lines = {gain, lines};
    gains.legend_top_left = true;
    gains.markers = {count_marker};
    return exposure.render() + gains.render();
}

std::pair<double, double> shading_range(const std::vector<tuning_bytes>& variants) {
    double low = 1e300;
    double high = -1e300;
    for (const tuning_bytes& v : variants) {
        for (std::size_t r = 0; r < SHADING_MESH_RECORDS; ++r) {
            for (std::size_t p = 0; p < SHADING_MESH_PLANES; ++p) {
                const std::string name =
                    "shading_meshes[" + std::to_string(r) + "].plane_" + std::to_string(p);
                for (double g : numbers_of(v.bytes, field_named(name))) {
                    low = std::min(low, g);
                    high = std::max(high, g);
                }
            }
        }
    }
    // Rounds outward to tenths so that the scale covers every gain: 1.03 to 3.27 becomes 1.0 to
    // 3.3.
    return {std::floor(low * 10) / 10, std::ceil(high * 10) / 10};
}

std::string shading_maps(const tuning_bytes& variant, double low, double high) {
    const block_view block = variant.bytes;
    std::ostringstream out;
    std::vector<std::size_t> same_as_first;
    for (std::size_t r = 0; r < SHADING_MESH_RECORDS; ++r) {
        const std::size_t first = field_named("shading_meshes[" + std::to_string(r) + "].point_count");
        const std::size_t record0 = field_named("shading_meshes[0].point_count");
        // Spans the record from point_count to the end of its last plane. This relies on the
        // planes following point_count directly in field_table, so that first +
        // SHADING_MESH_PLANES is the last plane; the comparison below reads that many bytes from
        // both records.
        const std::size_t size = field_table[first + SHADING_MESH_PLANES].end() - field_table[first].offset;
        // Record 0 is always drawn. A later record whose bytes equal it gets no maps and is named
        // in the note instead; records that equal only each other are each drawn.
        if (r > 0 && std::memcmp(block.data() + field_table[first].offset,
                                 block.data() + field_table[record0].offset, size) == 0) {
            same_as_first.push_back(r);
            continue;
        }
        for (std::size_t p = 0; p < SHADING_MESH_PLANES; ++p) {
            const std::string name = "shading_meshes[" + std::to_string(r) + "].plane_" + std::to_string(p);
            svg::heat_map map{
                "mesh-" + variant.label + "-r" + std::to_string(r) + "-plane_" + std::to_string(p),
                variant.label + ": " + name,
                numbers_of(block, field_named(name)),
                static_cast<int>(SHADING_MESH_ROWS),
                static_cast<int>(SHADING_MESH_COLUMNS),
                low,
                high};
            out << map.render();
        }
    }
    std::string note;
    for (std::size_t r : same_as_first) note += (note.empty() ? "" : ", ") + std::to_string(r);
    if (!note.empty()) {
        out << "<p class=\"note\">Records " << note << " are byte-identical to record 0.</p>";
    }
    return out.str();
}

std::string colour_tables(const tuning_bytes& variant) {
    const block_view block = variant.bytes;
    std::vector<std::vector<std::string>> matrices;
    for (int s = 0; s < 2; ++s) {
        const std::string set = "colour_matrix_sets[" + std::to_string(s) + "]";
        const std::size_t b = field_named(set + ".bounds");
        const std::string bounds = svg::number(member_number(block, b, 0, "float_start"), 6) + " .. " +
                                   svg::number(member_number(block, b, 0, "float_end"), 6) + ", " +
                                   svg::number(member_number(block, b, 0, "int_start"), 0) + " .. " +
                                   svg::number(member_number(block, b, 0, "int_end"), 0);
        for (const char* matrix : {"matrix_a", "matrix_b"}) {
            // The coefficients are taken row by row, three to a row, so coef must hold at least
            // nine. The set and matrix name stand on the first row of each matrix, and the bounds
            // once per set, beside the first row of matrix_a.
            const std::vector<std::string> coef = texts(block, set + "." + matrix + ".coef");
            for (int row = 0; row < 3; ++row) {
                matrices.push_back({row == 0 ? std::to_string(s) + " " + matrix : "", coef[row * 3],
                                    coef[row * 3 + 1], coef[row * 3 + 2],
                                    row == 0 && std::string(matrix) == "matrix_a" ? bounds : ""});
            }
        }
    }
    std::vector<std::vector<std::string>> chroma;
    for (std::size_t i = 0; i < CONVERSION_ENTRY_COUNT; ++i) {
        // Two arrays run under one index: from CHROMA_LUMA_ENTRIES_A on, the second array is read
        // starting again at 0, while the table shows the running index.
        const std::string entry =
            i < CHROMA_LUMA_ENTRIES_A
                ? "chroma_luma_sets.chroma_luma_entries_a[" + std::to_string(i) + "]"
                : "chroma_luma_sets.chroma_luma_entries_b[" + std::to_string(i - CHROMA_LUMA_ENTRIES_A) + "]";
        // The order of the joins is the order of the columns in the head below, so a change to one
        // needs the same change to the other.
        chroma.push_back(
            joined(joined(joined(joined({std::to_string(i)}, texts(block, entry + ".chroma_coef")),
                                 texts(block, entry + ".chroma_offset")),
                          texts(block, entry + ".luma_coef")),
                   texts(block, entry + ".luma_offset")));
    }
    std::vector<std::vector<std::string>> ycbcr;
    for (std::size_t i = 0; i < CONVERSION_ENTRY_COUNT; ++i) {
        const std::string entry = "ycbcr_matrices[" + std::to_string(i) + "]";
        ycbcr.push_back(joined(joined({std::to_string(i)}, texts(block, entry + ".matrix")),
                               texts(block, entry + ".offset")));
    }
    return html_table("colour-matrices-" + variant.label, "colour_matrix_sets: 3x3 matrices, row by row",
                      {"set", "col 0", "col 1", "col 2", "bounds"}, matrices) +
           html_table("chroma-luma-" + variant.label, "chroma_luma_sets entries",
                      {"entry", "cc0", "cc1", "cc2", "cc3", "cc4", "cc5", "cc6", "cc7", "Cb off", "Cr off",
                       "R", "G", "B", "luma off"},
                      chroma) +
           html_table("ycbcr-" + variant.label, "ycbcr_matrices entries: rows Y, Cb, Cr from R, G, B",
                      {"entry", "Y.R", "Y.G", "Y.B", "Cb.R", "Cb.G", "Cb.B", "Cr.R", "Cr.G", "Cr.B", "off Y",
                       "off Cb", "off Cr"},
                      ycbcr);
}

}  // namespace velsora::tools::report
