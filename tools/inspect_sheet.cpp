// velsora-inspect sheet and pack: a block as an editable tuning sheet, and a
// sheet back into the block's bytes.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "tools/inspect_args.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"
#include "tools/tool_common.h"

namespace velsora::tools {

namespace {

constexpr char SHEET_USAGE[] =
    "usage: velsora-inspect sheet VARIANT|--file FILE [--base VARIANT]\n"
    "\n"
    "Writes the tuning sheet of a block to standard output: every field by its full\n"
    "name with its value, tables one row a line, in a form that velsora-inspect pack\n"
    "turns back into the same bytes.  With --base, the sheet names that variant at\n"
    "its top and lists only the fields whose bytes differ from it.\n"
    "\n"
    "examples:\n"
    "  velsora-inspect sheet --file capture.bin > capture.yaml\n"
    "  velsora-inspect sheet fenwo --base kestrimond\n";

constexpr char PACK_USAGE[] =
    "usage: velsora-inspect pack SHEET --out FILE\n"
    "\n"
    "Writes the 38968-byte block that a tuning sheet describes.  A sheet that names\n"
    "a base is read on top of the base's sheet beside it (BASE.yaml), and !table\n"
    "references are read from the tables/ folder beside the sheet.  A fault of the\n"
    "sheet is named with its file and line, and no output file is left behind.\n"
    "\n"
    "example:\n"
    "  velsora-inspect pack tuning/sheets/fenwo.yaml --out fenwo.bin\n";

// Works by using up args: the value of --base goes first, then the variant or --file, so that a
// flag still left is unknown and a word still left is unexpected. The text is complete before
// anything is printed, so a failure leaves standard output empty.
int run_sheet(const std::string& library, std::vector<std::string>& args) {
    const std::string base_name = take_value(sheet_command, args, "--base");
    const tuning_bytes block = take_block(sheet_command, library, args);
    reject_flags(sheet_command, args);
    if (!args.empty()) command_error(sheet_command, "unexpected argument '" + args.front() + "'");
    std::string text;
    // No base name means a full sheet; with one, write_sheet also gets the base's bytes to compare
    // with.
    if (base_name.empty()) {
        text = sheets::write_sheet(block.bytes);
    } else {
        const catalog_entry* variant = variant_named(base_name);
        if (variant == nullptr)
            command_error(sheet_command,
                          "unknown variant '" + base_name + "'; the variants are " + variant_names());
        const tuning_bytes base = library_block(library, *variant);
        // Built from base, which stays in scope until write_sheet has returned.
        const sheets::sheet_base against{variant->name, base.bytes};
        text = sheets::write_sheet(block.bytes, &against);
    }
    std::cout << text;
    return 0;
}

/* Writes the bytes to a fresh file beside the target and renames it over the target. */
void write_whole_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    // In the target's own directory, because rename cannot move a file across file systems.
    // mkstemp needs the six X at the end and overwrites them with the name it chose.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) fail("cannot write '" + path + "': " + std::strerror(errno));
    std::size_t written = 0;
    // One write may take fewer bytes than asked: if the first takes 4096 of 38968, the next starts
    // at 4096 and asks for 34872.
    while (written < bytes.size()) {
        const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Saved before close, which can change errno.
    const int error = written == bytes.size() ? 0 : errno;
    // The order matters: close runs in either case, so the descriptor is released, and rename is
    // reached only when every byte was written and close succeeded. Until then the old target
    // stays as it was.
    if (close(descriptor) != 0 || error != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // An error of the write loop goes before one of close or rename, and it is kept here
        // because remove can set errno again.
        const int reason = error != 0 ? error : errno;
        std::remove(temporary.c_str());
        fail("cannot write '" + path + "': " + std::strerror(reason));
    }
}

// The library path has no name because a sheet is packed without it. The sheet is read in full
// before the output is touched, so a faulty sheet leaves an existing output file alone.
int run_pack(const std::string&, std::vector<std::string>& args) {
    const std::string out = take_value(pack_command, args, "--out");
    reject_flags(pack_command, args);
    if (args.size() != 1) command_error(pack_command, "name one sheet");
    if (out.empty()) command_error(pack_command, "--out FILE names the block to write");
    std::vector<unsigned char> bytes;
    try {
        bytes = sheets::read_sheet(args.front());
    } catch (const sheets::sheet_error& e) {
        // This call must not return, or the empty vector would be written as the block.
        fail(e.what());
    }
    write_whole_file(out, bytes);
    return 0;
}

}  // namespace

const inspect_command sheet_command{"sheet", SHEET_USAGE, &run_sheet};
const inspect_command pack_command{"pack", PACK_USAGE, &run_pack};

}  // namespace velsora::tools
