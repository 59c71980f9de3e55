// SPDX-License-Identifier: Apache-2.0
// velsora-inspect check: every property of the table that a block breaks,
// run on the block as the library build runs it on the built-in blocks; with
// --facts, every fact of the approved tuning that the block departs from.
#include <iostream>
#include <memory>
#include <string>

#include "tools/inspect/block_source.h"
#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/property_check.h"
#include "tools/sheets/sheet_reader.h"

namespace velsora::tools {

namespace {

// Declares the check command and turns its parsed line into one action: listing a table, printing
// the documentation rows, or checking a single block and mapping the outcome to an exit status.
// The options live in a shared check_line that the returned runner reads after the parse. The
// runner tries --list, --rows and --sheet in that order before it reads a variant or --file, so
// the first three never load a block through the library path.
constexpr char DETAILS[] =
    "Checks a block against the table of properties that every tuning block holds\n"
    "(tone curves never fall, colour-matrix rows sum to 1, exposure rows rise, gaps\n"
    "are zero, ...), the table the library build applies to its built-in blocks.\n"
    "Prints every property that fails with what it asks, and under it each cell that\n"
    "breaks it: its full name, its block offset and the value found there (and what\n"
    "the property measured over the cells, for a sum, a mean or a ratio). Where the\n"
    "property compares two cells (a copy and its original, an entry and the one\n"
    "before it) the other one follows, after 'against'.\n"
    "Of a sheet, each cell is named with the file:line that holds its value, through\n"
    "its bases and !table references, and the cell the sheet sets itself comes first.\n"
    "The block is a variant, --file F, or --sheet S: the block a tuning sheet packs to.\n"
    "Exit status 0 when every property holds, 1 when one fails.\n"
    "With --facts, the block is checked against the facts of the approved tuning\n"
    "instead: figures of the approved blocks (the range of the mesh gains, how even\n"
    "their steps are, the range of the matrix coefficients, ...) that a block tuned\n"
    "for another module departs from as a matter of course; changes names such a\n"
    "departure and approve-tuning accepts it.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect check --file capture.bin\n"
    "  velsora-inspect check --sheet tuning/sheets/fenwo.yaml\n"
    "  velsora-inspect check --facts pelta\n"
    "  velsora-inspect check --list\n"
    "  velsora-inspect check --rows";

// CLI11 keeps references to these members and fills them during the parse, so the object must stay
// at one address from construction until the runner has read it.
struct check_line {
    explicit check_line(CLI::App& command)
        : command(command),
          blocks(command, 1, "VARIANT",
                 "a variant (" + variant_names() + "), unless --file or --sheet gives the block") {
        // Declared ahead of the flags because --list and --rows name sheet_option in their
        // excludes, which makes CLI11 refuse either of them beside --sheet.
        sheet_option =
            command.add_option("--sheet", sheet, "checks the block that this tuning sheet packs to")
                ->type_name("S");
        command
            .add_flag("--list", list, "lists the properties: name, what each asks and the fields it concerns")
            ->excludes(sheet_option);
        command
            .add_flag("--rows", rows,
                      "prints docs/sheets.md's table of every property and fact: name, kind and why")
            ->excludes(sheet_option);
        // Has no excludes, since it only switches what table() returns: it combines with --list,
        // with --sheet and with a plain block.
        command.add_flag("--facts", facts, "the facts of the approved tuning instead of the property table");
    }

    CLI::App& command;
    block_arguments blocks;
    std::string sheet;
    bool list = false;
    bool rows = false;
    bool facts = false;
    CLI::Option* sheet_option;

    checked_table table() const { return facts ? checked_table::facts : checked_table::properties; }
};

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    // Shared because the runner outlives this function and std::function needs a copyable
    // callable; every copy of the lambda then reads the same parsed values.
    auto line = std::make_shared<check_line>(command);
    return [line](const std::string& library) {
        if (line->list) {
            // Tested by hand: the options for blocks are private to block_arguments, so they
            // cannot be named in excludes.
            if (line->blocks.given()) usage_error(line->command, "--list takes no block");
            list_properties(std::cout, line->table());
            return 0;
        }
        if (line->rows) {
            // The rows cover properties and facts together, which leaves --facts nothing to
            // choose.
            if (line->blocks.given() || line->list || line->facts)
                usage_error(line->command, "--rows takes no block, --list or --facts");
            property_rows(std::cout);
            return 0;
        }
        if (!line->sheet.empty()) {
            if (line->blocks.given()) usage_error(line->command, "--sheet gives the block; name no other");
            // Kept in a local because check_block receives a pointer to its origins, which must
            // stay valid for the whole call.
            const sheets::sheet_block read = sheets::read_sheet_with_origins(line->sheet);
            return check_block(read.bytes, "the sheet " + line->sheet, std::cout, &read.origins,
                               line->table())
                       ? EXIT_OK
                       : EXIT_CHECK_FAILED;
        }
        // With a count of 1, read either ends in a usage error or yields one block, so index 0
        // exists. The element is copied out because the returned vector is gone after this
        // statement.
        const tuning_bytes block = line->blocks.read(library)[0];
        // Has to follow read, which is what fills the list of leftover words.
        expect_no_words(line->command, line->blocks);
        // The null pointer stands for no origins: these bytes came from a variant or a file, so
        // there are no sheet lines to name.
        return check_block(block.bytes, block.source, std::cout, nullptr, line->table()) ? EXIT_OK
                                                                                         : EXIT_CHECK_FAILED;
    };
}

}  // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in
// inspect_command.h is what lets other files link to it.
const inspect_command check_command{"check", "every property of the tuning data that a block breaks",
                                    "VARIANT|--file F|--sheet S", &declare};

}  // namespace velsora::tools
