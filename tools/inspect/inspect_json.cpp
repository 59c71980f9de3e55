// SPDX-License-Identifier: Apache-2.0
// velsora-inspect json: every field of a block as one JSON document.
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/field_values.h"
#include "tools/lib/json_text.h"

namespace velsora::tools {

namespace {

using layout::field_table;

// Turns one tuning block into a JSON document on a stream. The command's runner reads the block
// and calls the two-argument write_json, which picks every field and hands over to the
// three-argument one. That one writes source, variant and sections itself and takes the rest as
// text from records_json and field_json. Names, offsets and counts come from the layout tables, so
// a field added there appears without a change here. The text is joined by hand, so each level
// places its own commas and brackets.
constexpr char DETAILS[] =
    "The document:\n"
    "  source, variant      where the bytes came from; the variant they are, or null\n"
    "  block_size           38968\n"
    "  sections             [{name, offset, size}] in block order\n"
    "  records              the record element types: {type: [{name, offset, type}]}\n"
    "  fields               {full name: {section, offset, type, count, padding,\n"
    "                        [row_length], [counted_by, in_use], value}} in block order\n"
    "A value is a number for a field of one element, else an array; a record element\n"
    "is an object of its members.  Every number converts back to the stored bytes:\n"
    "floats are written in their shortest round-trip form, and a float that is not\n"
    "finite as a string of its stored bits (\"0x7fc00000\").  The text is UTF-8: a\n"
    "byte of a file name that is not UTF-8 stands as \\u00XX, its Latin-1 character.\n"
    "\n"
    "example:\n"
    "  velsora-inspect json fenwo > fenwo.json";

// Collects the distinct record types that the fields use, in order of first use. Types are
// compared by address, so fields share an entry when they point to the same type_info.
std::string records_json() {
    std::vector<const layout::type_info*> records;
    for (const layout::field& f : field_table) {
        if (!f.type->is_record()) continue;
        bool known = false;
        for (const layout::type_info* r : records) known = known || r == f.type;
        if (!known) records.push_back(f.type);
    }
    std::string text = "{";
    for (const layout::type_info* r : records) {
        // No pointer is stored twice, so the comparison with front() holds for the first entry
        // alone and leaves out its comma.
        text += std::string(r == records.front() ? "" : ", ") + json_string(r->name) + ": [";
        for (const layout::member_info& m : *r) {
            text += std::string(&m == r->begin() ? "" : ", ") + "{\"name\": " + json_string(m.name) +
                    ", \"offset\": " + std::to_string(m.offset) + ", \"type\": " + json_string(m.type->name) +
                    "}";
        }
        text += "]";
    }
    return text + "}";
}

std::string field_json(block_view block, std::size_t field) {
    const layout::field& f = field_table[field];
    std::string text =
        "{\"section\": " + json_string(layout::section_table[f.section].name) +
        ", \"offset\": " + std::to_string(f.offset) + ", \"type\": " + json_string(f.type->name) +
        ", \"count\": " + std::to_string(f.count) + ", \"padding\": " + (f.padding ? "true" : "false");
    // Optional keys are left out rather than written as null; a row_length of 0 counts as none.
    if (f.row_length) text += ", \"row_length\": " + std::to_string(f.row_length);
    if (f.counted_by != layout::no_field) {
        text += ", \"counted_by\": " + json_string(field_table[f.counted_by].name()) +
                ", \"in_use\": " + std::to_string(elements_in_use(block, field));
    }
    text += ", \"value\": ";
    if (f.count == 1) return text + element_json(block, field, 0) + "}";
    text += "[";
    // Runs over the full count and not over in_use: a table of 16 with 3 in use still gives 16
    // values, so what lies past the count is exported too.
    for (std::size_t e = 0; e < f.count; ++e) text += (e ? ", " : "") + element_json(block, field, e);
    return text + "]}";
}

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    // Shared with the runner, since declare returns before the command line is parsed and the
    // arguments must still exist when the runner reads them.
    auto blocks = std::make_shared<block_arguments>(
        command, 1, "VARIANT", "a variant (" + variant_names() + "), unless --file gives the block");
    return [&command, blocks](const std::string& library) {
        const std::vector<tuning_bytes> block = blocks->read(library);
        expect_no_words(command, *blocks);
        write_json(std::cout, block[0]);
        return 0;
    };
}

}  // namespace

void write_json(std::ostream& out, const tuning_bytes& block, std::span<const std::size_t> fields) {
    // A block that carries no variant is looked up by its bytes; when that finds none either, the
    // document gets an unquoted null.
    const catalog_entry* variant = block.variant ? block.variant : find_variant(block.bytes.data());
    out << "{\"source\": " << json_string(block.source)
        << ", \"variant\": " << (variant ? json_string(variant->name) : "null")
        << ", \"block_size\": " << ZSL_BLOCK_SIZE << ",\n \"sections\": [";
    for (const layout::section_info& s : layout::section_table) {
        out << (&s == layout::section_table.begin() ? "" : ", ") << "{\"name\": " << json_string(s.name)
            << ", \"offset\": " << s.offset << ", \"size\": " << s.size << "}";
    }
    out << "],\n \"records\": " << records_json() << ",\n \"fields\": {";
    // The first field gets a bare line break and later ones a comma before it, so an empty list of
    // fields still closes as a valid object.
    const char* separator = "\n  ";
    for (std::size_t i : fields) {
        out << separator << json_string(field_table[i].name()) << ": " << field_json(block.bytes, i);
        separator = ",\n  ";
    }
    out << "\n }\n}\n";
}

void write_json(std::ostream& out, const tuning_bytes& block) {
    std::vector<std::size_t> every_field(field_table.size());
    // Gives 0, 1, 2 and so on up to size - 1: the indices of field_table in table order.
    std::iota(every_field.begin(), every_field.end(), 0);
    write_json(out, block, every_field);
}

const inspect_command json_command{"json", "all fields as one JSON document", "VARIANT|--file F", &declare};

}  // namespace velsora::tools
