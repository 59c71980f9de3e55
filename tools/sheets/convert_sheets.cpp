// SPDX-License-Identifier: Apache-2.0
// velsora-convert-sheets: the constant blocks of the library from the tuning
// sheets.  Every SHEETS/NAME.yaml becomes OUT/NAME.inc, the bytes of its
// block, and OUT/blocks.h lists the blocks by name, including each file.  The
// build runs it whenever a sheet, a table file or the converter changes; a
// build without it uses the block files in the tree.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/exit_status.h"
#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/property_check.h"
#include "tools/lib/run_tool.h"
#include "tools/sheets/block_bytes_text.h"
#include "tools/sheets/sheet_reader.h"

namespace fs = std::filesystem;

namespace {

constexpr char USAGE[] =
    "usage: velsora-convert-sheets SHEETS_DIR OUT_DIR\n"
    "Writes OUT_DIR/NAME.inc, the bytes of the block, for every SHEETS_DIR/NAME.yaml,\n"
    "and OUT_DIR/blocks.h, which names them all.\n"
    "Every block is checked against the property table first: when one breaks a\n"
    "property, the check's report goes to standard error and no file is written.\n"
    "A file that would hold the bytes it holds already is left untouched.\n"
    "Exit status 0 when the blocks are written, 1 when a block breaks a property,\n"
    "2 when a sheet cannot be read or a file cannot be written.\n";

constexpr char INDEX_HEAD[] =
    R"(// SPDX-License-Identifier: Apache-2.0
// Written by velsora-convert-sheets from tuning/sheets: every sheet NAME.yaml
// gives the block NAME, whose bytes tuning/blocks/NAME.inc holds.
#pragma once

#include <string_view>

#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::blocks {

struct block_bytes {
    unsigned char bytes[ZSL_BLOCK_SIZE];
};

// clang-format off
)";

constexpr char INDEX_TAIL[] = R"(// clang-format on

}  // namespace velsora::blocks
)";

// The blocks of the sheets by name, in the order of the names.
// The names apart from the bytes: a constant evaluation that compares names
// then never reaches into a block (which a sanitizer's checks of member
// access in a Debug build would keep from being constant).
std::string blocks_index_text(const std::set<fs::path>& sheets) {
    std::string names = "inline constexpr std::string_view block_names[] = {\n";
    std::string blocks = "inline constexpr block_bytes all_blocks[] = {\n";
    for (const fs::path& sheet : sheets) {
        const std::string name = sheet.stem().string();
        names += "\"" + name + "\",\n";
        blocks += "{{\n#include \"tuning/blocks/" + name + ".inc\"\n}},\n";
    }
    return INDEX_HEAD + names + "};\n" + blocks + "};\n" + INDEX_TAIL;
}

/* One sheet read: the block file it gives, the text of that file, and the block with its sheet lines. */
struct converted_sheet {
    fs::path sheet;
    fs::path header;
    std::string text;
    velsora::sheets::sheet_block block;
};

std::vector<converted_sheet> read_sheets(const std::set<fs::path>& sheets, const fs::path& out) {
    std::vector<converted_sheet> read;
    for (const fs::path& sheet : sheets) {
        velsora::sheets::sheet_block block = velsora::sheets::read_sheet_with_origins(sheet);
        std::string text =
            velsora::sheets::block_bytes_text("tuning/sheets/" + sheet.filename().string(), block.bytes);
        read.push_back({sheet, out / (sheet.stem().string() + ".inc"), std::move(text), std::move(block)});
    }
    return read;
}

/* Whether every block holds every property; the check's report of each block that does not goes to err. */
bool all_hold(const std::vector<converted_sheet>& read, std::ostream& err) {
    bool hold = true;
    for (const converted_sheet& c : read) {
        std::ostringstream report;
        if (velsora::tools::check_block(c.block.bytes, "the sheet " + c.sheet.string(), report,
                                        &c.block.origins))
            continue;
        err << report.str();
        hold = false;
    }
    return hold;
}

/* Whether the file holds the text already; none there (the write then says why), or one of another
   size, does not. A FIFO, a device or a directory in its place is a file_error, as for any file a
   tool reads. */
bool holds_text(const fs::path& path, const std::string& text) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) != text.size()) return false;
    return velsora::tools::read_regular_file(path, text.size()) == text;
}

/* A file to write, its text, and what it is written from. */
struct output_file {
    fs::path path;
    std::string text;
    fs::path from;
};

/* The block file of every sheet read, then the index of them all. */
std::vector<output_file> outputs(const std::vector<converted_sheet>& read, const std::set<fs::path>& sheets,
                                 const fs::path& folder, const fs::path& out) {
    std::vector<output_file> files;
    for (const converted_sheet& c : read) files.push_back({c.header, c.text, c.sheet});
    files.push_back({out / "blocks.h", blocks_index_text(sheets), folder});
    return files;
}

/* Writes the files whose text changed; false when one cannot be written. */
bool write_changed(const std::vector<output_file>& files, std::ostream& err) {
    for (const output_file& f : files) {
        try {
            if (holds_text(f.path, f.text)) continue;
            // Beside the file and renamed over it: the file holds the old text or the new,
            // also while the build of another preset writes the same file.
            velsora::tools::write_whole_file(f.path.string(), f.text);
        } catch (const velsora::tools::file_error& e) {
            err << "velsora-convert-sheets: " << e.what() << "\n";
            return false;
        }
        std::cout << "velsora-convert-sheets: " << f.path.string() << " written from " << f.from.string()
                  << "\n";
    }
    return true;
}

int convert_main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << USAGE;
        return velsora::tools::EXIT_USAGE;
    }
    const fs::path sheets = argv[1];
    const fs::path out = argv[2];
    std::set<fs::path> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(sheets, error)) {
        if (entry.path().extension() == ".yaml") names.insert(entry.path());
    }
    if (error || names.empty()) {
        std::cerr << "velsora-convert-sheets: no sheets in " << sheets.string() << "\n";
        return velsora::tools::EXIT_BAD_INPUT;
    }
    try {
        const std::vector<converted_sheet> read = read_sheets(names, out);
        if (!all_hold(read, std::cerr)) {
            std::cerr << "velsora-convert-sheets: the sheets above break properties of the tuning data; "
                      << out.string() << " is left as it was\n";
            return velsora::tools::EXIT_CHECK_FAILED;
        }
        return write_changed(outputs(read, names, sheets, out), std::cerr) ? velsora::tools::EXIT_OK
                                                                           : velsora::tools::EXIT_BAD_INPUT;
    } catch (const velsora::sheets::sheet_error& e) {
        // A sheet's message names its file and line, which is all the build log needs.
        std::cerr << e.what() << "\n";
        return velsora::tools::EXIT_BAD_INPUT;
    }
}

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-convert-sheets");
    return velsora::tools::run_tool(convert_main, argc, argv);
}
