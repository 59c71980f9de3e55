// SPDX-License-Identifier: Apache-2.0
// velsora-inspect diff and identify: the fields in which blocks differ.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/field_values.h"

namespace velsora::tools {

namespace {

using layout::field_table;

/* identify lists this many differing fields unless asked for all. */
constexpr std::size_t FIELDS_LISTED = 20;

// Compares blocks cell by cell and reports the differences, either between two given blocks or
// between a capture and the nearest library variant. Each declare function binds its options to a
// shared line object and returns a runner, which reads the blocks, rejects leftover words and
// calls diff_blocks or identify_block. Both take their cells from differing_cells and share
// print_summary and print_cells for output. An empty cell list means equality and gives EXIT_OK;
// otherwise the status is EXIT_CHECK_FAILED.
constexpr char DIFF_DETAILS[] =
    "Lists every field where two blocks differ, element by element (a record's\n"
    "members one by one), with its block offset and both values; the names are the\n"
    "names show reads.  Exit status 0 when the blocks are equal, 1 when they differ.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect diff wendora dask\n"
    "  velsora-inspect diff --summary default kestrimond\n"
    "  velsora-inspect diff fenwo --file capture.bin\n"
    "  velsora-inspect diff --file before.bin --file after.bin";

// The 20 in this text is typed by hand and has to change together with FIELDS_LISTED; the help of
// --all is built from the constant.
constexpr char IDENTIFY_DETAILS[] =
    "Tells which of the variants of the built library the bytes are.  When they\n"
    "are none of them, names the nearest variant (fewest differing fields) and lists\n"
    "the fields that differ from it, so a corrupted capture is named field by field;\n"
    "where more than 20 fields differ, the differing sections with their counts and\n"
    "the first 20 fields (--all lists every one).  Exit status 0 for a variant, 1\n"
    "for a nearest one.\n"
    "\n"
    "example:\n"
    "  velsora-inspect identify --file capture.bin";

// Only 1 takes the singular, so equal blocks read "0 fields differ".
std::string fields_differ(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field differs" : " fields differ");
}

// Adds the full size of each cell's type, however few of its bytes differ: cells of sizes 2 and 4
// give 6.
std::size_t bytes_of(std::span<const cell> cells) {
    std::size_t bytes = 0;
    for (const cell& c : cells) bytes += c.type().size;
    return bytes;
}

void print_summary(std::ostream& out, const std::vector<cell>& cells) {
    // One bucket per section, indexed by the section number of the cell's field, so lines come out
    // in section_table order whatever the order of the cells.
    std::vector<std::vector<cell>> per_section(layout::section_table.size());
    for (const cell& c : cells) per_section[field_table[c.field].section].push_back(c);
    for (std::size_t s = 0; s < per_section.size(); ++s) {
        if (per_section[s].empty()) continue;
        // The count is of cells, not whole fields: an array with three differing elements adds 3.
        out << pad_right(std::string(layout::section_table[s].name), 24) << "  " << per_section[s].size()
            << (per_section[s].size() == 1 ? " field, " : " fields, ") << bytes_of(per_section[s])
            << " bytes\n";
    }
}

// Asks for two blocks, each a variant or a --file; the one typed first becomes A.
struct diff_line {
    explicit diff_line(CLI::App& command)
        : command(command),
          blocks(command, 2, "A B", "A and B: variants (" + variant_names() + "), unless --file gives them") {
        command.add_flag("--summary", summary,
                         "instead, the number of differing fields and bytes per section");
    }

    CLI::App& command;
    block_arguments blocks;
    bool summary = false;
};

// One block is enough here, since the variants to compare with come from the library and not from
// the command line.
struct identify_line {
    explicit identify_line(CLI::App& command)
        : command(command),
          blocks(command, 1, "VARIANT",
                 "a variant (" + variant_names() + "), unless --file gives the bytes") {
        command.add_flag("--all", all,
                         "lists every differing field, not only the first " + std::to_string(FIELDS_LISTED));
    }

    CLI::App& command;
    block_arguments blocks;
    bool all = false;
};

command_runner declare_diff(CLI::App& command) {
    command.footer(DIFF_DETAILS);
    auto line = std::make_shared<diff_line>(command);
    return [line](const std::string& library) {
        // read returns exactly two blocks or ends the command, so both indices below are valid.
        const std::vector<tuning_bytes> blocks = line->blocks.read(library);
        expect_no_words(line->command, line->blocks);
        return diff_blocks(std::cout, blocks[0], blocks[1], line->summary);
    };
}

command_runner declare_identify(CLI::App& command) {
    command.footer(IDENTIFY_DETAILS);
    auto line = std::make_shared<identify_line>(command);
    return [line](const std::string& library) {
        const std::vector<tuning_bytes> capture = line->blocks.read(library);
        expect_no_words(line->command, line->blocks);
        // The variants are passed as a span, which does not own them; a container returned by
        // value in this call lives until the whole return expression is done, and so outlasts
        // identify_block.
        return identify_block(std::cout, capture[0], library_blocks(library), line->all);
    };
}

}  // namespace

// Prints in two passes, because the name column can only be aligned once the longest name is
// known. Both blocks are read at the same offset, so each must be long enough to hold every cell
// passed in.
void print_cells(std::ostream& out, std::span<const cell> cells, const tuning_bytes& a, const tuning_bytes& b,
                 const std::string& indent) {
    std::vector<std::string> names;
    std::size_t width = 0;
    // emplace_back returns a reference to the stored name, used at once for its length; keeping
    // the names spares building them again in the second pass.
    for (const cell& c : cells) width = std::max(width, names.emplace_back(c.name()).size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const cell& c = cells[i];
        out << indent << pad_right(names[i], width) << "  " << pad_right(std::to_string(c.offset()), 5)
            << "  " << pad_right(std::string(c.type().name), 7) << "  " << a.label << " "
            << scalar_text(c.type(), a.bytes.data() + c.offset()) << "  " << b.label << " "
            << scalar_text(c.type(), b.bytes.data() + c.offset()) << "\n";
    }
}

int diff_blocks(std::ostream& out, const tuning_bytes& a, const tuning_bytes& b, bool summary) {
    const std::vector<cell> cells = differing_cells(a.bytes, b.bytes);
    out << "# A: " << a.source << "\n# B: " << b.source << "\n";
    if (summary) {
        print_summary(out, cells);
    } else {
        print_cells(out, cells, a, b);
    }
    // Written in both modes, also for equal blocks, where it reads "# 0 fields differ, 0 bytes".
    out << "# " << fields_differ(cells.size()) << ", " << bytes_of(cells) << " bytes\n";
    return cells.empty() ? EXIT_OK : EXIT_CHECK_FAILED;
}

// Needs at least one variant, because the nearest one is taken by index without a test for an
// empty span. The first pass only counts differences; the cells themselves are gathered for the
// winner alone.
int identify_block(std::ostream& out, const tuning_bytes& capture, std::span<const tuning_bytes> variants,
                   bool all) {
    // Runs parallel to variants: entry i belongs to variants[i], which the index below and the
    // closing line both rely on.
    std::vector<std::size_t> differences;
    for (const tuning_bytes& variant : variants)
        differences.push_back(count_differing_cells(variant.bytes, capture.bytes));
    // min_element returns the first smallest entry, so a tie goes to the earlier variant: counts
    // 7, 3, 3 give index 1.
    const std::size_t index = static_cast<std::size_t>(
        std::min_element(differences.begin(), differences.end()) - differences.begin());
    const tuning_bytes& match = variants[index];
    // The variant goes first here and in print_cells below, so each line shows the variant's value
    // before the captured one.
    const std::vector<cell> cells = differing_cells(match.bytes, capture.bytes);
    out << "# " << capture.source << "\n";
    // An exact match has count 0, which no other count can undercut, so testing the nearest
    // variant alone is enough.
    if (cells.empty()) {
        out << capture.label << " is the " << match.label << " variant\n";
        return EXIT_OK;
    }
    out << capture.label << " is none of the variants; nearest: " << match.label << ", "
        << fields_differ(cells.size()) << " (" << bytes_of(cells) << " bytes):\n";
    // With 57 differing cells and no --all, the section summary, 20 cells and "37 more" are
    // printed; --all keeps the summary and lists all 57. Exactly 20 cells are listed in full with
    // no summary.
    const bool cut = !all && cells.size() > FIELDS_LISTED;
    if (cells.size() > FIELDS_LISTED) {
        out << "# differing sections:\n";
        print_summary(out, cells);
        out << (cut ? "# the first " + std::to_string(FIELDS_LISTED) + " fields:\n" : "# the fields:\n");
    }
    // first requires a count no larger than the span; cut is true only above FIELDS_LISTED cells,
    // so the limit is never too long.
    print_cells(out, std::span<const cell>(cells).first(cut ? FIELDS_LISTED : cells.size()), match, capture);
    if (cut) out << "# " << cells.size() - FIELDS_LISTED << " more; --all lists every one\n";
    out << "# differing fields by variant:";
    // Reuses the counts of the first pass to show how clear the choice was, the nearest variant
    // included.
    for (std::size_t v = 0; v < variants.size(); ++v)
        out << " " << variants[v].label << " " << differences[v];
    out << "\n";
    return EXIT_CHECK_FAILED;
}

// The usage text is separate from the options that declare_diff registers, so a new option has to
// be added in both places.
const inspect_command diff_command{"diff", "every field where two blocks differ",
                                   "A|--file F B|--file F [--summary]", &declare_diff};
const inspect_command identify_command{"identify", "which variant the bytes are, or the nearest",
                                       "VARIANT|--file F [--all]", &declare_identify};

}  // namespace velsora::tools
