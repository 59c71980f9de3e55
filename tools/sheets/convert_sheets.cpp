// velsora-convert-sheets: the constant blocks of the library from the tuning
// sheets.  Every SHEETS/NAME.yaml becomes OUT/NAME.inc, the bytes of its
// block, and OUT/blocks.h lists the blocks by name, including each file; the
// library is built from those files, so a build needs neither this tool nor
// the sheets.
#include <filesystem>
#include <iostream>
#include <set>

#include "tools/lib/output_file.h"
#include "tools/lib/tool_common.h"
#include "tools/sheets/block_bytes_text.h"
#include "tools/sheets/sheet_reader.h"

namespace fs = std::filesystem;

namespace {

constexpr char INDEX_HEAD[] =
    R"(// Written by velsora-convert-sheets from tuning/sheets: every sheet NAME.yaml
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

int convert_main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velsora-convert-sheets SHEETS_DIR OUT_DIR\n"
                     "Writes OUT_DIR/NAME.inc, the bytes of the block, for every SHEETS_DIR/NAME.yaml,\n"
                     "and OUT_DIR/blocks.h, which names them all.\n";
        return 2;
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
        return 2;
    }
    try {
        for (const fs::path& sheet : names) {
            const std::string variant = sheet.stem().string();
            const std::string text = velsora::sheets::block_bytes_text(
                "tuning/sheets/" + sheet.filename().string(), velsora::sheets::read_sheet(sheet));
            velsora::tools::write_whole_file((out / (variant + ".inc")).string(), text);
        }
    } catch (const velsora::sheets::sheet_error& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    velsora::tools::write_whole_file((out / "blocks.h").string(), blocks_index_text(names));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-convert-sheets");
    return velsora::tools::run_tool(convert_main, argc, argv);
}
