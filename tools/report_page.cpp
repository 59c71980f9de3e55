/*
 * Builds one HTML page, styles and plots inlined, that shows the tuning blocks of several
 * variants. The page opens with a comparison of the variants: a grid of which sections are
 * byte-identical, a grid of how many sections differ between two of them, and a plot of their tone
 * shapes. After that each variant gets its own heading and rows of plots and tables from the
 * report functions. The order of the variants passed in sets the order of rows, columns and
 * headings throughout.
 */
#include "tools/report_page.h"

#include <cstring>
#include <sstream>

#include "tools/report_plots.h"
#include "tools/svg_plot.h"
#include "tuning/field_table.h"

namespace velsora::tools {

namespace {

// Written into the page's head as it stands. The rules for .row and p.source match the class names
// in the markup of report_page, so rename both sides together.
constexpr char STYLE[] = R"(
body { font: 13px/1.4 sans-serif; color: #222; margin: 16px 24px; background: #fff; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 28px 0 6px; border-bottom: 2px solid #446; padding-bottom: 2px; }
p.source, p.note { color: #555; margin: 2px 0 8px; }
.row { display: flex; flex-wrap: wrap; gap: 10px 14px; align-items: flex-start; margin: 6px 0; }
svg.plot { background: #fff; border: 1px solid #ccd; }
svg text { font: 11px sans-serif; fill: #222; }
svg text.title { font-size: 13px; font-weight: bold; }
svg text.axis-label { font-size: 12px; fill: #333; }
svg text.legend { font-size: 11px; }
svg text.stats, svg text.note { font-size: 11px; fill: #444; }
svg text.marker-label { font-size: 11px; fill: #a33; }
svg rect.frame { fill: none; stroke: #888; }
svg rect.legend-ground { fill: #fff; fill-opacity: 0.85; }
svg line.grid { stroke: #e3e3ea; }
svg line.marker { stroke: #a33; stroke-dasharray: 4 3; }
svg line.bar-mark { stroke: #000; stroke-width: 1.5; }
table { border-collapse: collapse; font-size: 10.5px; }
caption { font-weight: bold; text-align: left; padding: 2px 0; }
th, td { border: 1px solid #ccd; padding: 1px 3px; text-align: right; }
th { background: #eef; }
)";

/* Colours of the groups of variants that hold equal bytes in a section. */
constexpr const char* GROUP_COLOURS[] = {"#cfe3f7", "#fbd9b5", "#c9ecc4", "#e3d2f2", "#f6c6c6", "#dddddd"};

// Compares raw bytes and checks no sizes: both variants must hold the whole section.
bool same_section(const tuning_bytes& a, const tuning_bytes& b, const layout::section_info& section) {
    return std::memcmp(a.bytes.data() + section.offset, b.bytes.data() + section.offset, section.size) == 0;
}

// Keeps the order of the variants, so that a label stands over the cells filled by the loops
// below.
std::vector<std::string> labels(const std::vector<tuning_bytes>& variants) {
    std::vector<std::string> names;
    for (const tuning_bytes& v : variants) names.push_back(v.label);
    return names;
}

/* Sections down, variants across; variants with equal bytes in a section share a letter. */
std::string section_groups(const std::vector<tuning_bytes>& variants) {
    svg::cell_grid grid;
    grid.id = "section-groups";
    grid.title = "Equal bytes per section: variants with the same letter are byte-identical there";
    grid.column_labels = labels(variants);
    grid.cell_width = 78;
    for (const layout::section_info& section : layout::section_table) {
        grid.row_labels.emplace_back(section.name);
        // For each variant, the index of the first variant with the same bytes in this section, or
        // its own index when no earlier one matches. Contents X, Y, X give 0, 1, 0.
        std::vector<std::size_t> group(variants.size());
        std::size_t groups = 0;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            group[v] = v;
            for (std::size_t w = 0; w < v; ++w) {
                if (same_section(variants[v], variants[w], section)) {
                    // group[w] is already settled, because w is smaller than v.
                    group[v] = group[w];
                    break;
                }
            }
        }
        // Only the entry of a group's first variant is set, and the others read it through
        // group[v]. That works in one pass because group[v] is never greater than v. The groups 0,
        // 1, 0 come out as A, B, A.
        std::vector<std::size_t> letter(variants.size(), 0);
        std::vector<std::string> text;
        std::vector<std::string> colours;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            if (group[v] == v) letter[v] = groups++;
            const std::size_t l = letter[group[v]];
            text.push_back(std::string(1, static_cast<char>('A' + l)));
            // The colours repeat after the sixth group, so the seventh, G, has the colour of A and
            // only the letter tells them apart.
            colours.emplace_back(GROUP_COLOURS[l % std::size(GROUP_COLOURS)]);
        }
        grid.text.push_back(text);
        grid.colours.push_back(colours);
    }
    return grid.render();
}

/* How many sections differ between each pair of variants. */
std::string pair_differences(const std::vector<tuning_bytes>& variants) {
    svg::cell_grid grid;
    grid.id = "pair-differences";
    grid.title = "Sections that differ between two variants";
    grid.row_labels = grid.column_labels = labels(variants);
    grid.cell_width = 72;
    grid.cell_height = 30;
    grid.label_width = 90;
    grid.note = "of " + std::to_string(layout::section_table.size()) + " sections";
    for (const tuning_bytes& a : variants) {
        std::vector<std::string> text;
        std::vector<std::string> colours;
        for (const tuning_bytes& b : variants) {
            std::size_t differing = 0;
            for (const layout::section_info& section : layout::section_table)
                differing += !same_section(a, b, section);
            // The dash is chosen by address, not by contents, so it marks the diagonal only; two
            // different variants with equal bytes show 0.
            text.push_back(&a == &b ? "-" : std::to_string(differing));
            // The share of differing sections, from 0 to 1, sets the colour: 3 of 12 would give
            // 0.25. The casts keep the division from being cut to a whole number.
            colours.push_back(svg::light_colour(static_cast<double>(differing) /
                                                static_cast<double>(layout::section_table.size())));
        }
        grid.text.push_back(text);
        grid.colours.push_back(colours);
    }
    return grid.render();
}

}  // namespace

std::string report_page(const std::string& library, const std::vector<tuning_bytes>& variants) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Tuning blocks of "
            "libvelsora_s5k3h2yx_zsl</title><style>"
         << STYLE << "</style></head><body>\n";
    page << "<h1>Tuning blocks of the s5k3h2yx ZSL library</h1><p class=\"source\">Read from "
         << svg::escape(library) << ", one load per variant with its device set.</p>\n";

    // The inner div stacks the pair grid and the tone plot in one column beside the section grid;
    // without it the row would lay them out as separate items.
    page << "<h2 id=\"overview\">Variants compared</h2><div class=\"row\">" << section_groups(variants)
         << "<div>" << pair_differences(variants) << "<br>" << report::tone_shapes_plot(variants)
         << "</div></div>\n";

    // Taken once over the whole list and passed to the shading maps of each variant, so that they
    // all get the same limits and can be compared with each other.
    const auto [low, high] = report::shading_range(variants);
    for (const tuning_bytes& v : variants) {
        page << "<h2 id=\"variant-" << v.label << "\">" << svg::escape(v.label) << "</h2><p class=\"source\">"
             << svg::escape(v.source) << "</p>\n";
        page << "<div class=\"row\">" << report::tone_curves_plot(v) << report::exposure_plots(v)
             << "</div>\n";
        page << "<div class=\"row\">" << report::shading_maps(v, low, high) << "</div>\n";
        page << "<div class=\"row\">" << report::colour_tables(v) << "</div>\n";
    }
    page << "</body></html>\n";
    return page.str();
}

}  // namespace velsora::tools
