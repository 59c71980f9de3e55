// velsora-inspect diff and identify: the fields in which blocks differ.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tools/field_values.h"
#include "tools/inspect_args.h"

namespace velsora::tools {

namespace {

using layout::field_table;

constexpr char DIFF_USAGE[] =
    "usage: velsora-inspect diff A B [--summary]\n"
    "\n"
    "Lists every field where two blocks differ, element by element (a record's\n"
    "members one by one), with its block offset and both values.  A and B are each a\n"
    "variant (default, kestrimond, wendora, fenwo, pelta, dask) or --file FILE.\n"
    "Exit status 0 when the blocks are equal, 1 when they differ.\n"
    "\n"
    "  --summary   instead, the number of differing fields and bytes per section\n"
    "\n"
    "examples:\n"
    "  velsora-inspect diff wendora dask\n"
    "  velsora-inspect diff --summary default kestrimond\n"
    "  velsora-inspect diff fenwo --file capture.bin\n";

constexpr char IDENTIFY_USAGE[] =
    "usage: velsora-inspect identify --file FILE\n"
    "\n"
    "Tells which of the six variants of the built library the bytes are: a block of\n"
    "38968 bytes, or a whole host record of 42368 bytes with the block at 3400.  When\n"
    "they are none of them, names the nearest variant (fewest differing fields) and\n"
    "lists the fields that differ from it, so a corrupted capture is named field by\n"
    "field.  Exit status 0 for a variant, 1 for a nearest one.\n"
    "\n"
    "example:\n"
    "  velsora-inspect identify --file capture.bin\n";

// Prints one line for each cell with both values. The cells must come from comparing these same
// two blocks, since one offset is used to read from both.
void print_cells(const std::vector<cell>& cells, const tuning_bytes& a, const tuning_bytes& b) {
    std::size_t width = 0;
    for (const cell& c : cells) width = std::max(width, c.name().size());
    for (const cell& c : cells) {
        std::cout << pad_right(c.name(), width) << "  " << pad_right(std::to_string(c.offset()), 5) << "  "
                  << pad_right(std::string(c.type().name), 7) << "  " << a.label << " "
                  << scalar_text(c.type(), a.bytes.data() + c.offset()) << "  " << b.label << " "
                  << scalar_text(c.type(), b.bytes.data() + c.offset()) << "\n";
    }
}

// Only a count of one takes the singular; zero reads "0 fields differ".
std::string fields_differ(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field differs" : " fields differ");
}

// Adds up the full size of each differing cell, not the bytes that changed: a float32 with one
// altered byte counts as 4.
std::size_t bytes_of(const std::vector<cell>& cells) {
    std::size_t bytes = 0;
    for (const cell& c : cells) bytes += c.type().size;
    return bytes;
}

void print_summary(const std::vector<cell>& cells) {
    // One bucket for each section, indexed as in the section table, so the summary follows the
    // table's order whatever order the cells come in.
    std::vector<std::vector<cell>> per_section(layout::section_table.size());
    for (const cell& c : cells) per_section[field_table[c.field].section].push_back(c);
    for (std::size_t s = 0; s < per_section.size(); ++s) {
        // Sections without a difference are left out, so equal blocks print no section lines.
        if (per_section[s].empty()) continue;
        std::cout << pad_right(std::string(layout::section_table[s].name), 24) << "  "
                  << per_section[s].size() << " fields, " << bytes_of(per_section[s]) << " bytes\n";
    }
}

int diff(const std::string& library, std::vector<std::string>& args) {
    // The flag has to go before the blocks are taken: take_block reads the front argument and
    // would refuse --summary there as an unknown flag.
    const bool summary = take_flag(args, "--summary");
    // Each call removes what it read, so the first block on the command line becomes A and the
    // next one B. Swapping the calls would swap the labels in the output.
    const tuning_bytes a = take_block(diff_command, library, args);
    const tuning_bytes b = take_block(diff_command, library, args);
    if (!args.empty()) command_error(diff_command, "unexpected argument '" + args.front() + "'");
    const std::vector<cell> cells = differing_cells(a.bytes, b.bytes);
    std::cout << "# A: " << a.source << "\n# B: " << b.source << "\n";
    if (summary) {
        print_summary(cells);
    } else {
        print_cells(cells, a, b);
    }
    std::cout << "# " << fields_differ(cells.size()) << ", " << bytes_of(cells) << " bytes\n";
    // A status of 1 is a result, not a failure, which lets a script tell differing blocks from a
    // bad argument, which ends with 2.
    return cells.empty() ? 0 : 1;
}

int identify(const std::string& library, std::vector<std::string>& args) {
    // Checked here because take_block would also accept a variant name, and this command is meant
    // for bytes from a file.
    if (args.empty() || args.front() != "--file")
        command_error(identify_command, "give the bytes with --file FILE");
    const tuning_bytes capture = take_block(identify_command, library, args);
    if (!args.empty()) command_error(identify_command, "unexpected argument '" + args.front() + "'");

    const std::vector<tuning_bytes> variants = library_blocks(library);
    // The differences are collected in the order of the variants, so the same index names a
    // variant and its list. The lookup of the match and the closing tally both depend on that.
    std::vector<std::vector<cell>> differences;
    for (const tuning_bytes& variant : variants)
        differences.push_back(differing_cells(variant.bytes, capture.bytes));
    // Nearness is the number of differing cells, not bytes. On a tie the earlier variant wins:
    // counts of 7, 3 and 3 pick the second. There must be at least one variant, as the result is
    // dereferenced.
    const auto nearest = std::min_element(differences.begin(), differences.end(),
                                          [](const auto& x, const auto& y) { return x.size() < y.size(); });
    const tuning_bytes& match = variants[static_cast<std::size_t>(nearest - differences.begin())];
    std::cout << "# " << capture.source << "\n";
    // No differing cell for the nearest variant means a match, and the list of differences is then
    // skipped.
    if (nearest->empty()) {
        std::cout << capture.label << " is the " << match.label << " variant\n";
        return 0;
    }
    std::cout << capture.label << " is none of the variants; nearest: " << match.label << ", "
              << fields_differ(nearest->size()) << " (" << bytes_of(*nearest) << " bytes):\n";
    // The variant goes first, so each line reads from the expected value to the captured one.
    print_cells(*nearest, match, capture);
    std::cout << "# differing fields by variant:";
    // Gives the count for every variant, which shows how clear the choice was: 3 against 200 is a
    // near match, 150 against 160 is hardly one.
    for (std::size_t v = 0; v < variants.size(); ++v)
        std::cout << " " << variants[v].label << " " << differences[v].size();
    std::cout << "\n";
    return 1;
}

}  // namespace

const inspect_command diff_command{"diff", DIFF_USAGE, &diff};
const inspect_command identify_command{"identify", IDENTIFY_USAGE, &identify};

}  // namespace velsora::tools
