// SPDX-License-Identifier: Apache-2.0
// velsora-inspect show: the fields of a block by name, with their values.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/field_values.h"

namespace velsora::tools {

namespace {

using layout::field_table;

// Prints fields of one block as aligned text under section headings. The runner turns the names on
// the command line into field selections, or takes every field when there are none, and
// show_fields walks them in that order. A selection with an element goes to print_part and takes
// one line; a whole field goes to print_field, which builds the head of the line and leaves the
// values to print_record_rows or print_scalars. The column for names is sized once over the whole
// selection, so lines match across sections.
constexpr char DETAILS[] =
    "Prints the fields with their block offset, element type and count, and their\n"
    "values: float32 and float64 in their shortest round-trip form, integers in\n"
    "decimal, 32-bit words in hex, tables in rows.  A fixed-capacity table shows the\n"
    "rows its count says are in use and how many rows beyond the count are not zero.\n"
    "Padding fields are marked as such.\n"
    "\n"
    "A NAME is a section (exposure_table), a part of one (colour_matrix_sets[1]), a\n"
    "field (colour_matrix_sets[1].matrix_b.coef), an element of a field\n"
    "(exposure_table.exposure_rows[10]) or a member of a record element\n"
    "(exposure_table.exposure_rows[10].gain_q8): every name that diff and identify\n"
    "print.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect show dask scalar_params.int_params 'exposure_table.exposure_rows[10].gain_q8'\n"
    "  velsora-inspect show --file capture.bin exposure_table tone_curve_sets.tone_set_b_quad";

constexpr std::size_t INLINE_WIDTH = 100;

// With whole set, a field of several elements gets its count, as in T[4]; print_part leaves it out
// because it shows a single element.
std::string type_text(const layout::field& f, bool whole) {
    std::string text(f.type->name);
    if (whole && f.count > 1) text += "[" + std::to_string(f.count) + "]";
    if (f.padding) text += " padding";
    return text;
}

// The head is padded to keep columns in line. When the values move to the lines below, that
// padding would be left as blanks at the line's end.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/* A table of records: a header of member names, then one line a row. */
void print_record_rows(std::ostream& out, block_view block, const layout::field& f, std::size_t rows) {
    // The whole table is built as text first, because a column's width is known only when its
    // longest cell is. With no rows in use the header is printed alone.
    std::vector<std::vector<std::string>> table{{"row"}};
    for (const layout::member_info& m : *f.type) table[0].emplace_back(m.name);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> line{std::to_string(r)};
        for (const layout::member_info& m : *f.type) {
            // A member's address is the block's start, plus the element's offset in the block,
            // plus the member's offset in the element.
            line.push_back(scalar_text(*m.type, block.data() + element_offset(f, r) + m.offset));
        }
        table.push_back(line);
    }
    // Sized from the header. Each row has the same cells, one for the index and one for each
    // member, so widths[c] stays in range.
    std::vector<std::size_t> widths(table[0].size(), 0);
    for (const auto& line : table) {
        for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
    }
    for (const auto& line : table) {
        std::string text = "    ";
        for (std::size_t c = 0; c < line.size(); ++c) text += (c ? "  " : "") + pad_left(line[c], widths[c]);
        out << text << "\n";
    }
}

/* Scalars: on the field's line when they fit, else in rows behind their first index. */
void print_scalars(std::ostream& out, block_view block, const layout::field& f, std::size_t field,
                   std::size_t shown, const std::string& head) {
    std::vector<std::string> values;
    std::size_t widest = 0;
    for (std::size_t e = 0; e < shown; ++e) {
        values.push_back(element_text(block, field, e));
        widest = std::max(widest, values.back().size());
    }
    // Fields without a row length are broken every 16 values when they do not fit on one line.
    const std::size_t row = f.row_length ? f.row_length : 16;
    std::string inline_text;
    for (std::size_t e = 0; e < shown; ++e) {
        // On one line, a bar marks the row ends of a field that has a row length: six values with
        // a row length of 3 read "a b c | d e f". The fallback of 16 gets no bars.
        inline_text += e == 0 ? "" : (f.row_length && e % row == 0) ? " | " : " ";
        inline_text += values[e];
    }
    // The limit is 140 characters for head and values together. With nothing to show, a head that
    // fits is printed alone; a longer one is printed trimmed, and the loop below adds no rows.
    if (head.size() + inline_text.size() <= INLINE_WIDTH + 40) {
        out << head << inline_text << "\n";
        return;
    }
    out << trimmed(head) << "\n";
    // Room for the digits of shown and two brackets. Each first index is below shown, so it fits:
    // for 20 values the width is 4, and "[0]" is padded to match "[16]".
    const std::size_t index_width = std::to_string(shown).size() + 2;
    for (std::size_t first = 0; first < shown; first += row) {
        std::string text = "    " + pad_right("[" + std::to_string(first) + "]", index_width);
        // The last row may be short: 20 values in rows of 16 give 0 to 15, then 16 to 19.
        for (std::size_t e = first; e < std::min(shown, first + row); ++e)
            text += " " + pad_left(values[e], widest);
        out << text << "\n";
    }
}

void print_field(std::ostream& out, block_view block, std::size_t field, std::size_t name_width) {
    const layout::field& f = field_table[field];
    std::string head = pad_right(std::string(f.name()), name_width) + pad_left(std::to_string(f.offset), 7) +
                       "  " + pad_right(type_text(f, true), 20) + " ";
    // This number decides how many elements are read and printed below, so it must not go past
    // f.count.
    const std::size_t in_use = elements_in_use(block, field);
    if (f.counted_by != layout::no_field) {
        const layout::field& counter = field_table[f.counted_by];
        const std::string count_text = element_text(block, f.counted_by, 0);
        const char* unit = f.type->is_record() ? " rows" : " entries";
        // Shows the count as stored, not in_use, so that a value beyond the capacity stays
        // visible: "3 of 16 rows in use (NAME)".
        head += count_text + " of " + std::to_string(f.count) + unit + " in use (" +
                std::string(counter.name()) + ")";
        if (in_use < f.count) {
            head += "; " + std::to_string(nonzero_beyond_use(block, field)) + unit +
                    " beyond the count are not zero";
        } else if (count_text != std::to_string(f.count)) {
            // Reached when in_use fills the capacity but the stored count reads differently: with
            // a capacity of 16, a stored 20 gets this note and a stored 16 does not.
            head += "; the count exceeds the capacity";
        }
        // Scalars may follow on the same line and need the colon; the rows of a record table start
        // on the next one.
        head += f.type->is_record() ? "" : ": ";
    }
    // A record field of one element takes the other branch, where element_text gives it as a
    // single value instead of a table with one row.
    if (f.type->is_record() && f.count > 1) {
        out << trimmed(head) << "\n";
        print_record_rows(out, block, f, in_use);
    } else {
        print_scalars(out, block, f, field, in_use, head);
    }
}

/* One element of a field, or one member of a record element: on one line. */
void print_part(std::ostream& out, block_view block, const field_selection& chosen, std::size_t name_width) {
    const layout::field& f = field_table[chosen.field];
    // Needs a selection with an element set; show_fields tests for that before it calls.
    const std::size_t element = *chosen.element;
    const unsigned char* start = block.data() + element_offset(f, element);
    // The offset printed is that of the part itself, not of its field: a member at 8 in an element
    // that starts at 1000 shows 1008.
    const std::size_t offset = element_offset(f, element) + (chosen.member ? chosen.member->offset : 0);
    const std::string type = chosen.member ? std::string(chosen.member->type->name) : type_text(f, false);
    const std::string value = chosen.member ? scalar_text(*chosen.member->type, start + chosen.member->offset)
                                            : element_text(block, chosen.field, element);
    out << pad_right(chosen.name(), name_width) << pad_left(std::to_string(offset), 7) << "  "
        << pad_right(type, 20) << " " << value << "\n";
}

// Keeps the command by reference for error messages, so the CLI::App must outlive this object.
struct show_line {
    explicit show_line(CLI::App& command)
        : command(command),
          blocks(command, 1, "VARIANT NAME...",
                 "the variant (" + variant_names() +
                     ") unless --file gives the block, then the names to show; "
                     "every field when none") {}

    CLI::App& command;
    block_arguments blocks;
};

int run(show_line& line, const std::string& library) {
    const tuning_bytes block = line.blocks.read(library)[0];
    std::vector<field_selection> chosen;
    for (const std::string& name : line.blocks.rest()) {
        name_lookup found = look_up_name(name);
        // Every name is looked up before anything is printed, so one bad name ends the command
        // without partial output.
        if (!found.error.empty()) usage_error(line.command, found.error);
        // A name can select several fields, as a section does. Selections are added in
        // command-line order and not merged, so a name given twice is printed twice.
        chosen.insert(chosen.end(), found.selected.begin(), found.selected.end());
    }
    // Tests the words given and not the selection, so all fields are shown when no name was
    // written.
    show_fields(std::cout, block, line.blocks.rest().empty() ? all_fields() : chosen);
    return 0;
}

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    auto line = std::make_shared<show_line>(command);
    return [line](const std::string& library) { return run(*line, library); };
}

}  // namespace

void show_fields(std::ostream& out, const tuning_bytes& block, const std::vector<field_selection>& chosen) {
    std::size_t name_width = 0;
    // Six columns more than the longest name keep a gap before the offsets, which are
    // right-aligned in a field of seven.
    for (const field_selection& s : chosen) name_width = std::max(name_width, s.name().size() + 6);

    out << "# " << block.source << "\n";
    // no_field stands for "no section yet", so the first selection prints its heading. A heading
    // follows each change of section: names from sections A, B and A again print A's heading
    // twice.
    std::size_t section = layout::no_field;
    for (const field_selection& s : chosen) {
        const layout::section_info& info = layout::section_table[field_table[s.field].section];
        if (field_table[s.field].section != section) {
            section = field_table[s.field].section;
            // The end is inclusive: offset 100 with size 20 prints 100..119.
            out << "== " << info.name << "  block " << info.offset << ".." << info.offset + info.size - 1
                << ", " << info.size << " bytes\n";
        }
        // Tests whether an element was chosen, not its index, so element 0 is printed as a part
        // too.
        if (s.element) {
            print_part(out, block.bytes, s, name_width);
        } else {
            print_field(out, block.bytes, s.field, name_width);
        }
    }
}

const inspect_command show_command{"show", "fields by name with their values", "VARIANT|--file F [NAME...]",
                                   &declare};

}  // namespace velsora::tools
