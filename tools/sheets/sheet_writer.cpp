// SPDX-License-Identifier: Apache-2.0
#include "tools/sheets/sheet_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/lib/sheet_scalars.h"
#include "tuning/fields/field_table.h"

namespace velsora::sheets {

namespace {

using layout::field;
using layout::field_table;

/* The tree's column limit: a flat array that does not fit on its field's line wraps, 16 values a line,
   or 8, 4, 2 or 1 where 16 do not fit.  A row of a grid stays one line up to the longer limit that
   .yamllint grants it (32 levels of a tone curve); a longer one (a row of full-precision float64
   values) wraps as a flat array does. */
constexpr std::size_t LINE_LIMIT = 110;
constexpr std::size_t ROW_LINE_LIMIT = 180;
constexpr std::size_t MOST_VALUES_PER_LINE = 16;

std::string joined(const std::vector<std::string>& values, std::size_t first, std::size_t last) {
    std::string text = "[";
    for (std::size_t i = first; i < last; ++i) text += (i == first ? "" : ", ") + values[i];
    return text + "]";
}

/* One element: a scalar, or a record's members in their order. */
std::string element_text(block_view block, const field& f, std::size_t element) {
    const unsigned char* start = block.data() + f.offset + element * f.type->size;
    if (!f.type->is_record()) return scalar_text(*f.type, start);
    std::vector<std::string> members;
    for (const layout::member_info& m : *f.type) members.push_back(scalar_text(*m.type, start + m.offset));
    return joined(members, 0, members.size());
}

bool element_is_zero(block_view block, const field& f, std::size_t element) {
    const unsigned char* start = block.data() + f.offset + element * f.type->size;
    return std::all_of(start, start + f.type->size, [](unsigned char b) { return b == 0; });
}

/* Elements a counted table writes: those its count puts in use, and on to the last that is not zero. */
std::size_t elements_written(block_view block, std::size_t index) {
    const field& f = field_table[index];
    std::size_t written = elements_in_use(block, f);
    for (std::size_t e = written; e < f.count; ++e) {
        if (!element_is_zero(block, f, e)) written = e + 1;
    }
    return written;
}

std::string members_comment(const field& f) {
    std::string text = "  # ";
    for (const layout::member_info& m : *f.type)
        text += (&m == f.type->begin() ? "" : ", ") + std::string(m.name);
    return text;
}

/* Whether the values fit the column limit per_line a line, behind `indent` columns (the indent and "["). */
bool lines_fit(const std::vector<std::string>& values, std::size_t per_line, std::size_t indent) {
    for (std::size_t first = 0; first < values.size(); first += per_line) {
        const std::size_t last = std::min(values.size(), first + per_line);
        // The columns before the values, ", " between them and "," or "]" after.
        std::size_t width = indent + 2 * (last - first - 1) + 1;
        for (std::size_t e = first; e < last; ++e) width += values[e].size();
        if (width > LINE_LIMIT) return false;
    }
    return true;
}

/* A flow sequence that opens after `opening` ("  [" or "  - ["), wrapped at the column limit. */
void write_wrapped(std::string& out, const std::vector<std::string>& values, const std::string& opening) {
    const std::string continuation = ",\n" + std::string(opening.size(), ' ');
    std::size_t per_line = MOST_VALUES_PER_LINE;
    while (per_line > 1 && !lines_fit(values, per_line, opening.size())) per_line /= 2;
    out += opening;
    for (std::size_t e = 0; e < values.size(); ++e) {
        if (e != 0) out += e % per_line == 0 ? continuation : ", ";
        out += values[e];
    }
    out += "]\n";
}

void write_field(std::string& out, block_view block, std::size_t index) {
    const field& f = field_table[index];
    out += f.name();
    out += ":";
    const std::size_t count = elements_written(block, index);
    std::vector<std::string> values;
    for (std::size_t e = 0; e < count; ++e) values.push_back(element_text(block, f, e));
    std::string comment = f.type->is_record() ? members_comment(f) : "";
    if (f.counted_by != layout::no_field) {
        comment += comment.empty() ? "  # " : "; ";
        comment += "in use: " + std::string(field_table[f.counted_by].name());
    }
    if (f.count == 1 && f.counted_by == layout::no_field) {
        out += " " + values.front() + comment + "\n";
    } else if (f.type->is_record() || f.row_length != 0) {
        // One line a record, or a row of the grid.
        const std::size_t row = f.type->is_record() ? 1 : f.row_length;
        if (count == 0) {
            out += " []" + comment + "\n";
            return;
        }
        out += comment + "\n";
        for (std::size_t first = 0; first < count; first += row) {
            const std::size_t last = std::min(count, first + row);
            const std::string line =
                "  - " + (row == 1 && f.type->is_record() ? values[first] : joined(values, first, last));
            if (line.size() <= ROW_LINE_LIMIT || f.type->is_record()) {
                out += line + "\n";
            } else {
                write_wrapped(out, std::vector<std::string>(values.begin() + first, values.begin() + last),
                              "  - [");
            }
        }
    } else if (const std::string line = " " + joined(values, 0, count) + comment;
               f.name().size() + 1 + line.size() <= LINE_LIMIT) {
        out += line + "\n";
    } else {
        out += comment + "\n";
        write_wrapped(out, values, "  [");
    }
}

bool field_differs(block_view block, block_view base, const field& f) {
    return std::memcmp(block.data() + f.offset, base.data() + f.offset, f.size()) != 0;
}

bool element_differs(block_view block, block_view base, const field& f, std::size_t element) {
    const std::size_t offset = f.offset + element * f.type->size;
    return std::memcmp(block.data() + offset, base.data() + offset, f.type->size) != 0;
}

/*
 * The elements of a field of many that a sheet on the base sets one by one:
 * those whose bytes differ, and those that a counted table puts in use beyond
 * what the base's sheet must list (which would read as zero, not as listed).
 */
std::vector<std::size_t> elements_apart(block_view block, block_view base, std::size_t index) {
    const field& f = field_table[index];
    const std::size_t base_listed = elements_written(base, index);
    const std::size_t in_use = elements_in_use(block, f);
    std::vector<std::size_t> apart;
    for (std::size_t e = 0; e < f.count; ++e) {
        if (element_differs(block, base, f, e) || (e >= base_listed && e < in_use)) apart.push_back(e);
    }
    return apart;
}

/* A field that differs from the base: whole, or where that takes at most half
   its lines, as keys of its elements ("exposure_table.exposure_rows[4]: [300, 81]"). */
void write_difference(std::string& out, block_view block, block_view base, std::size_t index) {
    const field& f = field_table[index];
    std::string whole;
    write_field(whole, block, index);
    const std::size_t whole_lines = std::count(whole.begin(), whole.end(), '\n');
    const std::vector<std::size_t> apart =
        f.count > 1 ? elements_apart(block, base, index) : std::vector<std::size_t>{};
    if (apart.empty() || 2 * apart.size() > whole_lines) {
        out += whole;
        return;
    }
    for (const std::size_t e : apart) {
        out += std::string(f.name()) + "[" + std::to_string(e) + "]: " + element_text(block, f, e);
        out += (f.type->is_record() && e == apart.front() ? members_comment(f) : "") + "\n";
    }
}

}  // namespace

std::string write_sheet(block_view block, const sheet_base* base) {
    std::string out =
        "# SPDX-License-Identifier: Apache-2.0\n"
        "# A tuning sheet: every field of the block by its full name, as velsora-inspect show\n"
        "# names it; tables one row a line.  velsora-inspect pack turns it into the block.\n";
    if (base != nullptr) {
        out +=
            "# Only what differs from the base is listed: whole fields, or single rows of a\n"
            "# table under their index.\nbase: " +
            std::string(base->name) + "\n";
    }
    std::size_t section = layout::no_field;
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        const field& f = field_table[i];
        if (base != nullptr && !field_differs(block, base->block, f)) continue;
        if (f.section != section) {
            section = f.section;
            out += "\n" + section_heading(section) + "\n";
        }
        if (base == nullptr) {
            write_field(out, block, i);
        } else {
            write_difference(out, block, base->block, i);
        }
    }
    return out;
}

std::string field_lines(block_view block, std::size_t field) {
    std::string out;
    write_field(out, block, field);
    return out;
}

std::string section_heading(std::size_t section) {
    const layout::section_info& info = layout::section_table[section];
    return "# == " + std::string(info.name) + "  block " + std::to_string(info.offset) + ".." +
           std::to_string(info.offset + info.size - 1);
}

}  // namespace velsora::sheets
