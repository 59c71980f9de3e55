// velsora-inspect show: the fields of a block by name, with their values.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/field_values.h"
#include "tools/inspect_args.h"

namespace velsora::tools {

namespace {

using layout::field_table;

constexpr char USAGE[] =
    "usage: velsora-inspect show VARIANT|--file FILE [NAME...]\n"
    "\n"
    "Prints the fields of a block by name with their block offset, element type and\n"
    "count, and their values: float32 and float64 in their shortest round-trip form,\n"
    "integers in decimal, 32-bit words in hex, tables in rows.  A fixed-capacity table\n"
    "shows the rows its count says are in use and how many rows beyond the count are\n"
    "not zero.  Padding fields are marked as such.\n"
    "\n"
    "  VARIANT     default, kestrimond, wendora, fenwo, pelta or dask, read from the\n"
    "              built library with the variant's device set\n"
    "  --file FILE a file of one block (38968 bytes) or of a whole host record (42368)\n"
    "  NAME        a section (exposure_table), a part of one (colour_matrix_sets[1]),\n"
    "              a field (colour_matrix_sets[1].matrix_b.coef) or one element of a\n"
    "              field (exposure_table.exposure_rows[10]); all fields when none given\n"
    "\n"
    "examples:\n"
    "  velsora-inspect show dask scalar_params.int_params\n"
    "  velsora-inspect show --file capture.bin exposure_table tone_curve_sets.tone_set_b_quad\n";

// The width allowed for values; print_scalars adds 40 for the head, so a line may reach 140
// characters.
constexpr std::size_t INLINE_WIDTH = 100;

// An index into field_table, and the one element to print; without an element the whole field is
// printed.
struct selection {
    std::size_t field;
    std::optional<std::size_t> element;
};

// A prefix counts only when it ends at a name boundary: exposure_table selects
// exposure_table.exposure_rows, but exposure_tab does not. After the size test the name is known
// to be longer than the prefix, so the index is in range.
bool selects(std::string_view name, std::string_view wanted) {
    if (!name.starts_with(wanted)) return false;
    return name.size() == wanted.size() || name[wanted.size()] == '.' || name[wanted.size()] == '[';
}

/* "field[k]": the field and k, where the field is an array of more than k elements. */
std::optional<selection> element_of_field(std::string_view wanted) {
    if (!wanted.ends_with("]")) return std::nullopt;
    // The last bracket is the element's; an earlier one, as in
    // colour_matrix_sets[1].matrix_b.coef[2], belongs to the field's name.
    const std::size_t open = wanted.rfind('[');
    if (open == std::string_view::npos) return std::nullopt;
    const auto field = layout::find_field(wanted.substr(0, open));
    std::size_t element = 0;
    const char* first = wanted.data() + open + 1;
    const char* last = wanted.data() + wanted.size() - 1;
    // The number has to fill the brackets: [] gives an error code, and [1x] stops before last. The
    // test of field comes first because the later ones dereference it. A field of a single element
    // takes no index, not even [0].
    const auto parsed = std::from_chars(first, last, element);
    if (!field || parsed.ec != std::errc() || parsed.ptr != last || field_table[*field].count <= 1 ||
        element >= field_table[*field].count) {
        return std::nullopt;
    }
    return selection{*field, element};
}

// Fields come out in the order the names were given, and in table order within one name. A field
// that two names select is listed twice.
std::vector<selection> select(const std::vector<std::string>& names) {
    std::vector<selection> chosen;
    if (names.empty()) {
        for (std::size_t i = 0; i < field_table.size(); ++i) chosen.push_back({i, std::nullopt});
        return chosen;
    }
    for (const std::string& wanted : names) {
        // Tried before the prefix match. A name such as colour_matrix_sets[1], whose part before
        // the bracket is no field, yields nothing here and goes on as a prefix.
        if (const auto element = element_of_field(wanted)) {
            chosen.push_back(*element);
            continue;
        }
        // An unchanged size after the loop means that this name matched nothing, which ends the
        // command instead of being passed over.
        const std::size_t before = chosen.size();
        for (std::size_t i = 0; i < field_table.size(); ++i) {
            if (selects(field_table[i].name(), wanted)) chosen.push_back({i, std::nullopt});
        }
        if (chosen.size() == before)
            command_error(show_command, "no section or field named '" + wanted + "'");
    }
    return chosen;
}

// With whole set, the count follows the type, so nine float32 values read float32[9];
// print_element passes false because it shows one value.
std::string type_text(const layout::field& f, bool whole) {
    std::string text(f.type->name);
    if (whole && f.count > 1) text += "[" + std::to_string(f.count) + "]";
    if (f.padding) text += " padding";
    return text;
}

// Drops the column padding that would otherwise end a line whose values start on the next one.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/* A table of records: a header of member names, then one line a row. */
void print_record_rows(block_view block, const layout::field& f, std::size_t rows) {
    // Every cell is turned into text before anything is printed, because a column's width depends
    // on its longest cell, the header included.
    std::vector<std::vector<std::string>> table{{"row"}};
    for (const layout::member_info& m : *f.type) table[0].emplace_back(m.name);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> line{std::to_string(r)};
        for (const layout::member_info& m : *f.type) {
            // The member's offset counts from the start of its record, so it is added to the
            // record's own offset in the block.
            line.push_back(scalar_text(*m.type, block.data() + element_offset(f, r) + m.offset));
        }
        table.push_back(line);
    }
    // The header sets the number of columns; each later line has as many, as both loops run over
    // the members of the same type.
    std::vector<std::size_t> widths(table[0].size(), 0);
    for (const auto& line : table) {
        for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
    }
    for (const auto& line : table) {
        std::string text = "    ";
        for (std::size_t c = 0; c < line.size(); ++c) text += (c ? "  " : "") + pad_left(line[c], widths[c]);
        std::cout << text << "\n";
    }
}

/* Scalars: on the field's line when they fit, else in rows behind their first index. */
void print_scalars(block_view block, const layout::field& f, std::size_t field, std::size_t shown,
                   const std::string& head) {
    std::vector<std::string> values;
    std::size_t widest = 0;
    for (std::size_t e = 0; e < shown; ++e) {
        values.push_back(element_text(block, field, e));
        widest = std::max(widest, values.back().size());
    }
    // A field without a grid is broken into rows of 16.
    const std::size_t row = f.row_length ? f.row_length : 16;
    std::string inline_text;
    for (std::size_t e = 0; e < shown; ++e) {
        // A bar marks each new grid row: six values with a row length of 3 read as a b c | d e f.
        // Without a row length a space stands between values.
        inline_text += e == 0 ? "" : (f.row_length && e % row == 0) ? " | " : " ";
        inline_text += values[e];
    }
    // Head and values count together: a head of 60 characters leaves 80 for the values. When no
    // element is in use the values are empty and the head stands alone.
    if (head.size() + inline_text.size() <= INLINE_WIDTH + 40) {
        std::cout << head << inline_text << "\n";
        return;
    }
    std::cout << trimmed(head) << "\n";
    // Room for the digits of the count and two brackets: for 256 values that is 5, which fits
    // [240], the start of the last row of 16.
    const std::size_t index_width = std::to_string(shown).size() + 2;
    for (std::size_t first = 0; first < shown; first += row) {
        std::string text = "    " + pad_right("[" + std::to_string(first) + "]", index_width);
        // The last row may be short: 20 values in rows of 16 leave 16 to 19 for the second.
        for (std::size_t e = first; e < std::min(shown, first + row); ++e)
            text += " " + pad_left(values[e], widest);
        std::cout << text << "\n";
    }
}

// Puts name, offset and type into the head, adds a note on use for a counted table, and hands over
// to print_record_rows or print_scalars, which print the elements in use and no others.
void print_field(block_view block, std::size_t field, std::size_t name_width) {
    const layout::field& f = field_table[field];
    std::string head = pad_right(std::string(f.name()), name_width) + pad_left(std::to_string(f.offset), 7) +
                       "  " + pad_right(type_text(f, true), 20) + " ";
    const std::size_t in_use = elements_in_use(block, field);
    if (f.counted_by != layout::no_field) {
        const layout::field& counter = field_table[f.counted_by];
        const std::string count_text = element_text(block, f.counted_by, 0);
        const char* unit = f.type->is_record() ? " rows" : " entries";
        head += count_text + " of " + std::to_string(f.count) + unit + " in use (" +
                std::string(counter.name()) + ")";
        if (in_use < f.count) {
            // With a capacity of 32 and a count of 10, the head tells how many of the other 22 are
            // not zero, as their values are not printed.
            head += "; " + std::to_string(nonzero_beyond_use(block, field)) + unit +
                    " beyond the count are not zero";
        } else if (count_text != std::to_string(f.count)) {
            // Reached when the whole table is in use yet the stored count is not the capacity, for
            // example 40 in a table of 32.
            head += "; the count exceeds the capacity";
        }
        // Scalars may follow on the same line and need the colon; record rows start on a new line.
        head += f.type->is_record() ? "" : ": ";
    }
    // A single record is not worth a table and goes through print_scalars as one value.
    if (f.type->is_record() && f.count > 1) {
        std::cout << trimmed(head) << "\n";
        print_record_rows(block, f, in_use);
    } else {
        print_scalars(block, f, field, in_use, head);
    }
}

// Uses the columns of print_field, but with the element's own offset. The selection must hold an
// element, which run tests before the call.
void print_element(block_view block, const selection& chosen, std::size_t name_width) {
    const layout::field& f = field_table[chosen.field];
    const std::size_t element = *chosen.element;
    const std::string name = std::string(f.name()) + "[" + std::to_string(element) + "]";
    std::cout << pad_right(name, name_width) << pad_left(std::to_string(element_offset(f, element)), 7)
              << "  " << pad_right(type_text(f, false), 20) << " "
              << element_text(block, chosen.field, element) << "\n";
}

int run(const std::string& library, std::vector<std::string>& args) {
    const tuning_bytes block = take_block(show_command, library, args);
    reject_flags(show_command, args);
    const std::vector<selection> chosen = select(args);
    std::size_t name_width = 0;
    // Six more characters hold an index of up to four digits with its brackets, such as [1234], so
    // that elements and whole fields line up.
    for (const selection& s : chosen)
        name_width = std::max(name_width, field_table[s.field].name().size() + 6);

    std::cout << "# " << block.source << "\n";
    // Stands for no section, so that the first field prints a heading.
    std::size_t section = layout::no_field;
    for (const selection& s : chosen) {
        const layout::section_info& info = layout::section_table[field_table[s.field].section];
        // Compared with the previous field only: names that go from one section to another and
        // back print the first heading again.
        if (field_table[s.field].section != section) {
            section = field_table[s.field].section;
            // The range includes its last byte: offset 100 and size 50 give 100..149.
            std::cout << "== " << info.name << "  block " << info.offset << ".."
                      << info.offset + info.size - 1 << ", " << info.size << " bytes\n";
        }
        if (s.element) {
            print_element(block.bytes, s, name_width);
        } else {
            print_field(block.bytes, s.field, name_width);
        }
    }
    return 0;
}

}  // namespace

const inspect_command show_command{"show", USAGE, &run};

}  // namespace velsora::tools
