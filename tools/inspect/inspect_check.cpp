// velsora-inspect check: every property of the table that a block breaks,
// run on the block as the library build runs it on the built-in blocks.
#include "tools/inspect/inspect_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/tool_common.h"
#include "tools/sheets/sheet_reader.h"
#include "tuning/properties/block_property_check.h"

namespace velsora::tools {

namespace {

using properties::block_properties;
using properties::finding;

constexpr char DETAILS[] =
    "Checks a block against the table of properties that every tuning block holds\n"
    "(tone curves never fall, colour-matrix rows sum to 1, exposure rows rise, gaps\n"
    "are zero, ...), the table the library build applies to its built-in blocks.\n"
    "Prints every property that fails with what it asks, and under it each cell that\n"
    "breaks it: its full name, its block offset and the value found there (and what\n"
    "the property measured over the cells, for a sum, a mean or a ratio).\n"
    "The block is a variant, --file F, or --sheet S: the block a tuning sheet packs to.\n"
    "Exit status 0 when every property holds, 1 when one fails.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect check --file capture.bin\n"
    "  velsora-inspect check --sheet tuning/sheets/fenwo.yaml\n"
    "  velsora-inspect check --list";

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
    return nullptr;
}

std::size_t offset_of(const finding& f) {
    const layout::member_info* m = member_of(f);
    return element_offset(layout::field_table[f.field], f.element) + (m ? m->offset : 0);
}

std::string values_found(block_view bytes, const finding& f) {
    if (const layout::member_info* m = member_of(f))
        return scalar_text(*m->type, bytes.data() + offset_of(f));
    if (f.count > SHOWN_VALUES) return std::to_string(f.count) + " values";
    std::string text;
    for (std::size_t e = f.element; e < f.element + f.count; ++e)
        text += (e == f.element ? "" : " ") + element_text(bytes, f.field, e);
    return text;
}

std::string measured_text(const finding& f) {
    if (!f.measured) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", *f.measured);
    return std::string("  (measured ") + text + ")";
}

struct check_line {
    explicit check_line(CLI::App& command)
        : command(command),
          blocks(command, 1, "VARIANT",
                 "a variant (" + variant_names() + "), unless --file or --sheet gives the block") {
        sheet_option =
            command.add_option("--sheet", sheet, "checks the block that this tuning sheet packs to")
                ->type_name("S");
        command
            .add_flag("--list", list, "lists the properties: name, what each asks and the fields it concerns")
            ->excludes(sheet_option);
    }

    CLI::App& command;
    block_arguments blocks;
    std::string sheet;
    bool list = false;
    CLI::Option* sheet_option;
};

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    auto line = std::make_shared<check_line>(command);
    return [line](const std::string& library) {
        if (line->list) {
            if (line->blocks.given()) usage_error(line->command, "--list takes no block");
            list_properties(std::cout);
            return 0;
        }
        if (!line->sheet.empty()) {
            if (line->blocks.given()) usage_error(line->command, "--sheet gives the block; name no other");
            try {
                return check_block(sheets::read_sheet(line->sheet), "the sheet " + line->sheet, std::cout);
            } catch (const sheets::sheet_error& e) {
                fail(e.what());
            }
        }
        const tuning_bytes block = line->blocks.read(library)[0];
        expect_no_words(line->command, line->blocks);
        return check_block(block.bytes, block.source, std::cout);
    };
}

}  // namespace

int check_block(block_view bytes, const std::string& source, std::ostream& out) {
    if (bytes.size() != sizeof(zsl_tuning_block))
        fail(source + " holds " + std::to_string(bytes.size()) + " bytes, not a tuning block");
    auto block = std::make_unique<zsl_tuning_block>();
    std::memcpy(block.get(), bytes.data(), sizeof(zsl_tuning_block));
    out << "# " << source << "\n";
    std::size_t failing = 0;
    std::size_t cells = 0;
    for (const properties::property& p : block_properties) {
        const std::vector<finding> found = properties::findings_of(p, *block);
        if (found.empty()) continue;
        ++failing;
        cells += found.size();
        out << p.name << ": " << p.asks << "\n";
        std::vector<std::string> names;
        std::size_t width = 0;
        for (const finding& f : found) {
            names.emplace_back(properties::cells_named(f).text);
            width = std::max(width, names.back().size());
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            out << "    " << pad_right(names[i], width) << "  "
                << pad_left(std::to_string(offset_of(found[i])), 5) << "  " << values_found(bytes, found[i])
                << measured_text(found[i]) << "\n";
        }
    }
    if (failing == 0) {
        out << "# all " << block_properties.size() << " properties hold\n";
        return 0;
    }
    out << "# " << failing << " of " << block_properties.size() << " properties fail, in " << cells
        << (cells == 1 ? " cell\n" : " cells\n");
    return 1;
}

void list_properties(std::ostream& out) {
    for (const properties::property& p : block_properties) {
        out << p.name << "\n    asks:   " << p.asks << "\n    fields:";
        std::size_t line = 0;
        for (std::size_t field : p.fields) {
            const std::string_view name = layout::field_table[field].name();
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

const inspect_command check_command{"check", "every property of the tuning data that a block breaks",
                                    "VARIANT|--file F|--sheet S", &declare};

}  // namespace velsora::tools
