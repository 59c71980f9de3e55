// velsora-convert-sheets: the constant blocks of the library from the tuning
// sheets.  Every SHEETS/NAME.yaml becomes OUT/NAME.inc, the bytes of its
// block, which tuning/blocks/blocks.h includes.  The build runs it whenever a
// sheet, a table file or the converter changes; a build without it uses the
// block files in the tree.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/property_check.h"
#include "tools/lib/tool_common.h"
#include "tools/sheets/block_bytes_text.h"
#include "tools/sheets/sheet_reader.h"

namespace fs = std::filesystem;

namespace {

constexpr char USAGE[] =
    "usage: velsora-convert-sheets SHEETS_DIR OUT_DIR\n"
    "Writes OUT_DIR/NAME.inc, the bytes of the block, for every SHEETS_DIR/NAME.yaml.\n"
    "Every block is checked against the property table first: when one breaks a\n"
    "property, the check's report goes to standard error and no file is written.\n"
    "A file that would hold the bytes it holds already is left untouched.\n"
    "Exit status 0 when the blocks are written, 1 when a block breaks a property,\n"
    "2 when a sheet cannot be read or a file cannot be written.\n";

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
                                        &c.block.origins) == 0)
            continue;
        err << report.str();
        hold = false;
    }
    return hold;
}

bool holds_text(const fs::path& path, const std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string current((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return current == text;
}

/*
 * Writes the text to a file beside the path and renames it over the path:
 * the path holds the old text or the new, also while the build of another
 * preset writes the same file.
 */
bool replace_file(const fs::path& path, const std::string& text) {
    const fs::path fresh = path.string() + ".new." + std::to_string(getpid());
    std::error_code error;
    {
        std::ofstream file(fresh, std::ios::binary);
        if (!(file << text) || !file.flush()) {
            fs::remove(fresh, error);
            return false;
        }
    }
    fs::rename(fresh, path, error);
    if (!error) return true;
    fs::remove(fresh, error);
    return false;
}

/* Writes the block files whose text changed; false when one cannot be written. */
bool write_changed(const std::vector<converted_sheet>& read, std::ostream& err) {
    for (const converted_sheet& c : read) {
        if (holds_text(c.header, c.text)) continue;
        if (!replace_file(c.header, c.text)) {
            err << "velsora-convert-sheets: cannot write " << c.header.string() << "\n";
            return false;
        }
        std::cout << "velsora-convert-sheets: " << c.header.string() << " written from " << c.sheet.string()
                  << "\n";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-convert-sheets");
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
        return velsora::tools::EXIT_USAGE;
    }
    try {
        const std::vector<converted_sheet> read = read_sheets(names, out);
        if (!all_hold(read, std::cerr)) {
            std::cerr << "velsora-convert-sheets: the sheets above break properties of the tuning data; "
                      << out.string() << " is left as it was\n";
            return 1;
        }
        return write_changed(read, std::cerr) ? 0 : velsora::tools::EXIT_USAGE;
    } catch (const velsora::sheets::sheet_error& e) {
        std::cerr << e.what() << "\n";
        return velsora::tools::EXIT_USAGE;
    } catch (const std::exception& e) {
        std::cerr << "velsora-convert-sheets: " << e.what() << "\n";
        return velsora::tools::EXIT_USAGE;
    }
}
