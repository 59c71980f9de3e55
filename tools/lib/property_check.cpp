// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/property_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tools/lib/tool_error.h"
#include "tuning/properties/block_property_check.h"

namespace velsora::tools {

namespace {

using properties::finding;

// The returned span only views a table that the properties namespace owns. Any value other than
// facts selects the block properties.
std::span<const properties::property> table_of(checked_table table) {
    if (table == checked_table::facts) return properties::tuning_facts;
    return properties::block_properties;
}

/* The block as the checks read it. */
std::unique_ptr<zsl_tuning_block> block_of(block_view bytes, const std::string& source) {
    // The size has to match exactly before the copy below, which reads sizeof(zsl_tuning_block)
    // bytes from the view whatever its length; a shorter view would be read past its end.
    if (bytes.size() != sizeof(zsl_tuning_block))
        throw tool_error(source + " holds " + std::to_string(bytes.size()) + " bytes, not a tuning block");
    // Copied into a real object rather than cast in place, since a pointer to bytes promises no
    // alignment for the struct.
    auto block = std::make_unique<zsl_tuning_block>();
    std::memcpy(block.get(), bytes.data(), sizeof(zsl_tuning_block));
    return block;
}

/* Cells of a run beyond this many are counted, not shown. */
constexpr std::size_t SHOWN_VALUES = 9;
/* Field names of --list go on lines of at most this many characters. */
constexpr std::size_t LIST_WIDTH = 96;

/* The member a finding names, or null for a scalar or a whole record element. */
const layout::member_info* member_of(const finding& f) {
    if (f.member.empty()) return nullptr;
    for (const layout::member_info& m : *layout::field_table[f.field].type) {
        if (m.name == f.member) return &m;
    }
    // A name that the record type lacks also gives null, and the callers then treat the finding as
    // whole elements.
    return nullptr;
}

/* The bytes of the block that a finding's cells cover. */
byte_span bytes_of(const finding& f) {
    // With a member, the span covers that member of the one element and count plays no part.
    // Without one it covers count adjacent elements: 3 elements of 4 bytes give 12 bytes.
    const layout::field& field = layout::field_table[f.field];
    if (const layout::member_info* m = member_of(f))
        return {element_offset(field, f.element) + m->offset, m->size};
    return {element_offset(field, f.element), f.count * field.type->size};
}

/* The cells a finding is compared with, as a finding of their own: as many elements, or the same member. */
finding counterpart(const finding& f) {
    // Needs f.against to be set. The copy keeps count and member, so member_of later looks the
    // same member name up in the other field's type.
    finding other = f;
    other.field = layout::field_at(*f.against);
    const layout::field& field = layout::field_table[other.field];
    // The division rounds down, so an offset inside a record still finds its element: with the
    // field at 100 and elements of 12 bytes, offset 128 gives 28 / 12 = 2. The member name kept
    // above then picks the place within it.
    other.element = (*f.against - field.offset) / field.type->size;
    // The measure belongs to the finding it was taken for, and the counterpart is itself compared
    // with nothing.
    other.measured.reset();
    other.against.reset();
    return other;
}

// The value text of a finding: the single member it names, or its run of elements separated by
// spaces. Values are read from the raw bytes, not from the struct the checks use.
std::string values_found(block_view bytes, const finding& f) {
    if (const layout::member_info* m = member_of(f))
        return scalar_text(*m->type, bytes.data() + bytes_of(f).offset);
    // A run of 9 is still listed value by value; a run of 10 becomes "10 values".
    if (f.count > SHOWN_VALUES) return std::to_string(f.count) + " values";
    std::string text;
    for (std::size_t e = f.element; e < f.element + f.count; ++e) {
        if (e != f.element) text += ' ';
        text += element_text(bytes, f.field, e);
    }
    return text;
}

// Empty when nothing was measured, so the caller can append it without a test. Six significant
// digits are kept: 0.123456789 gives "  (measured 0.123457)".
std::string measured_text(const finding& f) {
    if (!f.measured) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", *f.measured);
    return std::string("  (measured ") + text + ")";
}

/* The files and lines that hold the bytes: "file:line", "file:first-last", several joined by ", ". */
std::string lines_holding(const cell_origins& origins, byte_span span) {
    // One entry per file, in the order the bytes first lead to it. The entry keeps only the lowest
    // and highest line, so a printed range may include lines that hold none of these bytes.
    struct lines {
        std::string file;
        std::size_t first;
        std::size_t last;
    };
    std::vector<lines> files;
    for (std::size_t at = span.offset; at < span.end(); ++at) {
        const std::optional<value_origin> origin = origins.at(at);
        // Bytes without a known origin are skipped; only when the whole span has none does the
        // "(no sheet line)" text appear.
        if (!origin) continue;
        auto known =
            std::find_if(files.begin(), files.end(), [&](const lines& l) { return l.file == origin->file; });
        if (known == files.end()) {
            files.push_back({origin->file, origin->line, origin->line});
        } else {
            known->first = std::min(known->first, origin->line);
            known->last = std::max(known->last, origin->line);
        }
    }
    if (files.empty()) return "(no sheet line)";
    std::string text;
    // Bytes from a:14, a:12 and b:3 come out as "a:12-14, b:3".
    for (const lines& l : files) {
        if (!text.empty()) text += ", ";
        text += l.file;
        text += ':';
        text += std::to_string(l.first);
        if (l.last != l.first) {
            text += '-';
            text += std::to_string(l.last);
        }
    }
    return text;
}

// True as soon as one byte of the span has an origin marked set_by_sheet. A byte with an origin
// that lacks the mark does not count.
bool set_by_sheet(const cell_origins& origins, byte_span span) {
    for (std::size_t at = span.offset; at < span.end(); ++at) {
        const std::optional<value_origin> origin = origins.at(at);
        if (origin && origin->set_by_sheet) return true;
    }
    return false;
}

/* One cell, or run of cells, as a line of the report shows it. */
struct shown_cells {
    std::string name;
    std::string place;  // the block offset, or the file:line that holds the value
    std::string value;
};

// Null origins select the block offset as the place; otherwise the place is the sheet lines that
// hold the span.
shown_cells shown(const cell_origins* origins, const std::string& name, byte_span span, std::string value) {
    std::string place = origins ? lines_holding(*origins, span) : pad_left(std::to_string(span.offset), 5);
    return {name, std::move(place), std::move(value)};
}

/* The lines of a finding: the cells that break the property, and the cell they are compared with. */
std::vector<shown_cells> finding_lines(block_view bytes, const finding& f, const cell_origins* origins) {
    const byte_span span = bytes_of(f);
    // The finding's own cells are always entered, so the result is never empty and check_block may
    // read its first entry unasked. The measured text is part of this entry's value and moves with
    // it if the two entries are swapped.
    std::vector<shown_cells> lines{
        shown(origins, properties::cells_named(f).text, span, values_found(bytes, f) + measured_text(f))};
    if (!f.against) return lines;
    const finding other = counterpart(f);
    const byte_span other_span = bytes_of(other);
    lines.push_back(
        shown(origins, properties::cells_named(other).text, other_span, values_found(bytes, other)));
    // The cell that the sheet itself sets is the one an edit moved.
    if (origins && set_by_sheet(*origins, other_span) && !set_by_sheet(*origins, span))
        std::swap(lines[0], lines[1]);
    return lines;
}

}  // namespace

bool check_block(block_view bytes, const std::string& source, std::ostream& out, const cell_origins* origins,
                 checked_table table) {
    // Done before anything is written, so bytes of the wrong size throw without leaving a heading
    // in the output.
    const std::unique_ptr<zsl_tuning_block> block = block_of(bytes, source);
    const std::span<const properties::property> checked = table_of(table);
    out << "# " << source << "\n";
    std::size_t failing = 0;
    std::size_t cells = 0;
    for (const properties::property& p : checked) {
        const std::vector<finding> found = properties::findings_of(p, *block);
        if (found.empty()) continue;
        ++failing;
        cells += found.size();
        out << p.name << ": " << p.asks << "\n";
        // All findings of a property are turned into text before any is printed, because the
        // column widths depend on the longest name and place among them.
        std::vector<std::vector<shown_cells>> lines;
        std::size_t name_width = 0;
        std::size_t place_width = 0;
        for (const finding& f : found) {
            lines.push_back(finding_lines(bytes, f, origins));
            // Only first entries set the widths; the "against" lines are printed without padding.
            name_width = std::max(name_width, lines.back()[0].name.size());
            place_width = std::max(place_width, lines.back()[0].place.size());
        }
        // Here finding is a variable that hides the type of that name: the one or two entries that
        // finding_lines made.
        for (const std::vector<shown_cells>& finding : lines) {
            const shown_cells& first = finding[0];
            out << "    " << pad_right(first.name, name_width) << "  " << pad_right(first.place, place_width)
                << "  " << first.value << "\n";
            if (finding.size() > 1)
                out << "      against " << finding[1].name << "  " << finding[1].place << "  "
                    << finding[1].value << "\n";
        }
    }
    const bool facts = table == checked_table::facts;
    if (failing == 0) {
        out << "# all " << checked.size()
            << (facts ? " facts of the approved tuning hold\n" : " properties hold\n");
        return true;
    }
    out << "# " << failing << " of " << checked.size()
        << (facts ? " facts of the approved tuning depart, in " : " properties fail, in ") << cells
        << (cells == 1 ? " cell\n" : " cells\n");
    return false;
}

void list_properties(std::ostream& out, checked_table table) {
    for (const properties::property& p : table_of(table)) {
        out << p.name << "\n    asks:   " << p.asks << "\n    fields:";
        std::size_t line = 0;
        for (std::size_t field : p.fields) {
            const std::string_view name = layout::field_table[field].name();
            // The count covers names and the space before each, not the indent. At 90, a name of 6
            // characters stays on the line (90 + 6 = 96) and one of 7 starts a new one.
            if (line + name.size() > LIST_WIDTH) {
                out << "\n           ";
                line = 0;
            }
            out << " " << name;
            line += name.size() + 1;
        }
        out << "\n";
    }
}

void property_rows(std::ostream& out) {
    // The names and reasons go into the rows unescaped, so a table text must hold neither a pipe
    // nor a line break, or the Markdown row falls apart.
    out << "| name | kind | why |\n|---|---|---|\n";
    for (const checked_table table : {checked_table::properties, checked_table::facts}) {
        const std::string_view kind = table == checked_table::facts ? "fact" : "property";
        for (const properties::property& p : table_of(table))
            out << "| " << p.name << " | " << kind << " | " << p.why << " |\n";
    }
}

std::vector<std::string> departed_facts(block_view bytes) {
    const std::unique_ptr<zsl_tuning_block> block = block_of(bytes, "the block");
    std::vector<std::string> names;
    for (const properties::property& p : properties::tuning_facts) {
        // One finding is enough to list the fact, and it is listed once however many there are.
        if (!properties::findings_of(p, *block).empty()) names.emplace_back(p.name);
    }
    return names;
}

// Works the findings out afresh from the bytes. The bare name comes back both for a fact that
// holds and for a name the table does not have, so the result alone does not show a departure.
std::string departure_line(block_view bytes, std::string_view fact) {
    const std::unique_ptr<zsl_tuning_block> block = block_of(bytes, "the block");
    for (const properties::property& p : properties::tuning_facts) {
        if (p.name != fact) continue;
        const std::vector<finding> found = properties::findings_of(p, *block);
        if (found.empty()) return std::string(fact);
        std::string line = std::string(fact) + ": " + properties::cells_named(found.front()).text;
        // A measure, where there is one, takes the place of the stored values in the line.
        if (found.front().measured) {
            char measured[32];
            std::snprintf(measured, sizeof measured, "%.6g", *found.front().measured);
            line += std::string(" measures ") + measured;
        } else {
            line += " holds " + values_found(bytes, found.front());
        }
        // Only the first finding is spelled out: 3 findings end the line with "(and 2 more)".
        if (found.size() > 1) line += " (and " + std::to_string(found.size() - 1) + " more)";
        return line;
    }
    return std::string(fact);
}

}  // namespace velsora::tools
