// SPDX-License-Identifier: Apache-2.0
// velsora-convert-sheets: the constant blocks and the variant list of the
// library from the tuning sheets.  Every sheet SHEETS/NAME.yaml becomes
// OUT/NAME.inc, the bytes of its block; OUT/blocks.h lists the blocks by name,
// including each file, and OUT/variants.h lists the variants in the order of
// the library's list.  The build runs it whenever a sheet, a table file, the
// set of sheets or the converter changes; a build without it uses the files in
// the tree.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/property_check.h"
#include "tools/lib/run_tool.h"
#include "tools/sheets/block_bytes_text.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/variant_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char DESCRIPTION[] =
    "Writes OUT_DIR/NAME.inc, the bytes of the block, for every sheet SHEETS_DIR/NAME.yaml\n"
    "(default.yaml, or one named for a product's device), OUT_DIR/blocks.h, which names\n"
    "them all, and OUT_DIR/variants.h, the variant list; a NAME.inc of no sheet is removed.\n"
    "Every block is checked against the property table first: when one breaks a\n"
    "property, the check's report goes to standard error and no file is written.\n"
    "The files are written wholly or not at all: each new text beside its file first,\n"
    "all put in place once every one is written.  A file that would hold the bytes it\n"
    "holds already is left untouched.";
constexpr char FOOTER[] =
    "Exit status 0 when the blocks are written, 1 when a block breaks a property,\n"
    "2 when a sheet cannot be read or a file cannot be written.";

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

constexpr char VARIANTS_HEAD[] =
    R"(// SPDX-License-Identifier: Apache-2.0
// Written by velsora-convert-sheets from tuning/sheets: a variant for every
// sheet NAME.yaml, the default first, then the product variants in the order
// in which load_velsora asks for their products (their sheets' probe_order,
// then product id), each with the line load_velsora logs when it copies the
// variant's block.
#pragma once

#include <string_view>

namespace velsora::variants {

/**
 * struct variant_row - one tuning variant as the list names it.
 *
 * @name:     the variant's name: "default", or the device name of the product
 *            that selects it; its sheet is tuning/sheets/<name>.yaml
 * @log_text: what load_velsora logs when it copies the block
 */
struct variant_row {
    std::string_view name;
    const char* log_text;
};

// clang-format off
inline constexpr variant_row variant_rows[] = {
)";

constexpr char VARIANTS_TAIL[] = R"(};
// clang-format on

}  // namespace velsora::variants
)";

/* The variant list, in the order of the variants. */
std::string variants_text(const std::vector<velsora::sheets::folder_variant>& variants) {
    std::string rows;
    for (const velsora::sheets::folder_variant& v : variants) {
        std::string log = velsora::sheets::log_text(v);
        log.replace(log.size() - 1, 1, "\\n");
        rows += "{\"" + v.name + "\", \"" + log + "\"},\n";
    }
    return VARIANTS_HEAD + rows + VARIANTS_TAIL;
}

// The blocks of the sheets by name, in the order of the names.
// The names apart from the bytes: a constant evaluation that compares names
// then never reaches into a block (which a sanitizer's checks of member
// access in a Debug build would keep from being constant).
std::string blocks_index_text(std::vector<std::string> names_in_order) {
    std::sort(names_in_order.begin(), names_in_order.end());
    std::string names = "inline constexpr std::string_view block_names[] = {\n";
    std::string blocks = "inline constexpr block_bytes all_blocks[] = {\n";
    for (const std::string& name : names_in_order) {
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

std::vector<converted_sheet> read_sheets(const std::vector<velsora::sheets::folder_variant>& variants,
                                         const fs::path& out) {
    std::vector<converted_sheet> read;
    for (const velsora::sheets::folder_variant& v : variants) {
        velsora::sheets::sheet_block block = velsora::sheets::read_sheet_with_origins(v.sheet);
        std::string text =
            velsora::sheets::block_bytes_text("tuning/sheets/" + v.sheet.filename().string(), block.bytes);
        read.push_back({v.sheet, out / (v.name + ".inc"), std::move(text), std::move(block)});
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

/* The block file of every sheet read, then the index of them all and the variant list. */
std::vector<output_file> outputs(const std::vector<converted_sheet>& read,
                                 const std::vector<velsora::sheets::folder_variant>& variants,
                                 const fs::path& folder, const fs::path& out) {
    std::vector<output_file> files;
    std::vector<std::string> names;
    for (const converted_sheet& c : read) files.push_back({c.header, c.text, c.sheet});
    for (const velsora::sheets::folder_variant& v : variants) names.push_back(v.name);
    files.push_back({out / "blocks.h", blocks_index_text(names), folder});
    files.push_back({out / "variants.h", variants_text(variants), folder});
    return files;
}

/* The block files of the folder that no sheet gives any more. */
std::vector<fs::path> leftover_blocks(const fs::path& out, const std::vector<output_file>& files) {
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator it(out, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const bool written = std::any_of(files.begin(), files.end(), [&](const output_file& f) {
            return f.path.filename() == path.filename();
        });
        if (path.extension() == ".inc" && !written) leftovers.push_back(path);
    }
    return leftovers;
}

/* Writes the files whose text changed, every one or none, and removes the leftovers; false on a failure,
   which names the file. */
bool write_changed(const std::vector<output_file>& files, const fs::path& out, std::ostream& err) {
    std::vector<const output_file*> changed;
    std::vector<velsora::tools::staged_file> staged;
    try {
        for (const output_file& f : files) {
            if (holds_text(f.path, f.text)) continue;
            // Beside the file and renamed over it: the file holds the old text or the new,
            // also while the build of another preset writes the same file.
            staged.emplace_back(f.path.string(), f.text);
            changed.push_back(&f);
        }
        for (std::size_t i = 0; i < staged.size(); ++i) {
            staged[i].put_in_place();
            std::cout << "velsora-convert-sheets: " << changed[i]->path.string() << " written from "
                      << changed[i]->from.string() << "\n";
        }
    } catch (const velsora::tools::file_error& e) {
        err << "velsora-convert-sheets: " << e.what() << "\n";
        return false;
    }
    for (const fs::path& leftover : leftover_blocks(out, files)) {
        std::error_code error;
        fs::remove(leftover, error);
        if (error) {
            err << "velsora-convert-sheets: cannot remove '" << leftover.string()
                << "', which no sheet gives: " << error.message() << "\n";
            return false;
        }
        std::cout << "velsora-convert-sheets: " << leftover.string() << " removed: no sheet gives it\n";
    }
    return true;
}

int convert_main(int argc, char** argv) {
    CLI::App app{DESCRIPTION, "velsora-convert-sheets"};
    velsora::tools::set_up_tool(app, "SHEETS_DIR OUT_DIR");
    app.footer(FOOTER);
    std::string sheets_dir;
    std::string out_dir;
    app.add_option("SHEETS_DIR", sheets_dir, "the folder of the sheets")->required();
    app.add_option("OUT_DIR", out_dir, "the folder of the block files")->required();
    if (!velsora::tools::parse_command_line(app, argc, argv))
        return velsora::tools::finish_output(velsora::tools::EXIT_OK);
    const fs::path sheets = sheets_dir;
    const fs::path out = out_dir;
    try {
        const std::vector<velsora::sheets::folder_variant> variants =
            velsora::sheets::folder_variants(sheets);
        const std::vector<converted_sheet> read = read_sheets(variants, out);
        if (!all_hold(read, std::cerr)) {
            std::cerr << "velsora-convert-sheets: the sheets above break properties of the tuning data; "
                      << out.string() << " is left as it was\n";
            return velsora::tools::EXIT_CHECK_FAILED;
        }
        return write_changed(outputs(read, variants, sheets, out), out, std::cerr)
                   ? velsora::tools::EXIT_OK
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
