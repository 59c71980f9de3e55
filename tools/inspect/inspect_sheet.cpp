// SPDX-License-Identifier: Apache-2.0
// velsora-inspect sheet and pack: a block as an editable tuning sheet, and a
// sheet back into the block's bytes.
#include <iostream>
#include <memory>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/output_file.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"

namespace velsora::tools {

namespace {

// Holds two commands that are each other's inverse: one writes a block as a tuning sheet, the
// other reads a sheet and writes the block's bytes. Both follow the same pattern: declare_sheet
// and declare_pack bind options to a shared line object, and the runner they return works from it
// after parsing. The sheet format itself is handled in the sheets namespace; the code here picks
// the block and the base, and connects files and streams to it.
constexpr char SHEET_DETAILS[] =
    "Writes the tuning sheet of a block to standard output: every field by its full\n"
    "name with its value, tables one row a line, in a form that velsora-inspect pack\n"
    "turns back into the same bytes.  With --base, the sheet names that variant at\n"
    "its top and lists only what differs from it: whole fields, or of a table only\n"
    "the rows that differ, each under its own key (exposure_table.exposure_rows[4]).\n"
    "\n"
    "examples:\n"
    "  velsora-inspect sheet --file capture.bin > capture.yaml\n"
    "  velsora-inspect sheet fenwo --base kestrimond\n"
    "  velsora-inspect sheet --file capture.bin --base pelta > capture.yaml";

// These promises are kept by sheets::read_sheet and write_whole_file, so a change of their limits
// or of how they replace a file has to be carried into this text. The block size is a literal here
// as well.
constexpr char PACK_DETAILS[] =
    "Writes the 38968-byte block that a tuning sheet describes.  A sheet that names\n"
    "a base is read on top of the base's sheet beside it (BASE.yaml), and !table\n"
    "references are read from the tables/ folder beside the sheet.  A key of one\n"
    "element of a field (exposure_table.exposure_rows[4]) sets that element on top\n"
    "of the field's value; a whole field after such a key in the same sheet is\n"
    "refused, as it would undo it.  A fault of the sheet is named with its file and\n"
    "line, and no output file is left behind.  Sheets, bases and tables are regular\n"
    "files of at most 4 MiB each, and neither they nor a symbolic link among them\n"
    "lead outside the sheet's folder; a sheet stands on at most 16 bases, one on\n"
    "the other.\n"
    "\n"
    "The block is written to a new file beside F, synced and renamed over F, which\n"
    "keeps the old file whole should anything fail; F keeps its mode (a new F gets\n"
    "the mode the umask gives), a symbolic link is written through to its target,\n"
    "and a device or a FIFO (/dev/null, /dev/stdout) is written as it stands.\n"
    "\n"
    "example:\n"
    "  velsora-inspect pack tuning/sheets/fenwo.yaml --out fenwo.bin";

// CLI11 keeps a reference to base and writes to it while parsing, so the object must stay at one
// address: it is built in place by make_shared and must not be copied or moved afterwards. The
// constructor body runs when all members exist, so base is ready to be bound.
struct sheet_line {
    explicit sheet_line(CLI::App& command)
        : command(command),
          blocks(command, 1, "VARIANT",
                 "a variant (" + variant_names() + "), unless --file gives the block") {
        command.add_option("--base", base, "list only what differs from this variant")->type_name("VARIANT");
    }

    CLI::App& command;
    block_arguments blocks;
    std::string base;
};

command_runner declare_sheet(CLI::App& command) {
    command.footer(SHEET_DETAILS);
    auto line = std::make_shared<sheet_line>(command);
    return [line](const std::string& library) {
        // The element is copied out of the temporary vector, so block stays valid after this
        // statement.
        const tuning_bytes block = line->blocks.read(library)[0];
        expect_no_words(line->command, line->blocks);
        // An empty base means that --base was not given, and the sheet then lists every field.
        if (line->base.empty()) {
            write_sheet(std::cout, block, nullptr);
            return 0;
        }
        const catalog_entry* variant = variant_named(line->base);
        // The pointer is dereferenced right after this check, so the code relies on usage_error
        // not returning.
        if (variant == nullptr)
            usage_error(line->command,
                        "unknown variant '" + line->base + "'; the variants are " + variant_names());
        // The base is read from the same library as a variant block, so --library applies to both
        // sides of the comparison.
        const tuning_bytes base = library_block(library, *variant);
        write_sheet(std::cout, block, &base);
        return 0;
    };
}

struct pack_line {
    std::string sheet;
    std::string out;
};

command_runner declare_pack(CLI::App& command) {
    command.footer(PACK_DETAILS);
    auto line = std::make_shared<pack_line>();
    command.add_option("SHEET", line->sheet, "the tuning sheet")->option_text("SHEET")->required();
    command.add_option("--out", line->out, "the block file to write")->type_name("F")->required();
    // The library path goes unused: a sheet and its bases come from files.
    return [line](const std::string&) {
        // The sheet is read in full before the output is touched, so a sheet that is refused
        // leaves an existing output file as it was.
        const std::vector<unsigned char> bytes = sheets::read_sheet(line->sheet);
        // The length is passed along with the pointer, so zero bytes in the block do not end the
        // data. The view borrows from bytes, which lives until the call is over.
        write_whole_file(line->out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        return 0;
    };
}

}  // namespace

void write_sheet(std::ostream& out, const tuning_bytes& block, const tuning_bytes* base) {
    if (base == nullptr) {
        out << sheets::write_sheet(block.bytes);
        return;
    }
    // A base with the same bytes as the block is still passed on; a null pointer alone selects the
    // full sheet. The local object need only last for the call below.
    const sheets::sheet_base against{base->label, base->bytes};
    out << sheets::write_sheet(block.bytes, &against);
}

const inspect_command sheet_command{"sheet", "the block as an editable tuning sheet",
                                    "VARIANT|--file F [--base VARIANT]", &declare_sheet};
const inspect_command pack_command{"pack", "the block that a tuning sheet describes", "SHEET --out F",
                                   &declare_pack};

}  // namespace velsora::tools
