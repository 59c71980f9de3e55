// Rewrites the kept files of the tests on purpose: "blocks" the golden file of
// every variant from the built library, "fields" the field listing from the
// field table.  Each file is written whole under a temporary name and then
// renamed over the old one, so a failed write leaves the old file in place.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/field_listing.h"
#include "tests/support/golden_blocks.h"

namespace {

using namespace velsora_test;

bool write_whole(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (file.flush()) {
            file.close();
            std::error_code error;
            std::filesystem::rename(temporary, path, error);
            if (!error) return true;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    std::cerr << "cannot write " << path.string() << "\n";
    return false;
}

std::string what_changed(variant v, const std::vector<std::uint8_t>& block) {
    std::error_code error;
    if (std::filesystem::file_size(kept_file(golden_block_path(v)), error) != ZSL_BLOCK_SIZE || error)
        return "written";
    const std::size_t differing = differing_values(golden_block(v), block).size();
    return differing == 0 ? "unchanged" : "rewritten, values changed: " + std::to_string(differing);
}

int write_blocks() {
    for (variant v : all_variants) {
        const std::vector<std::uint8_t> block = freshly_loaded_block(v);
        const std::string change = what_changed(v, block);
        if (!write_whole(kept_file(golden_block_path(v)),
                         {reinterpret_cast<const char*>(block.data()), block.size()}))
            return 2;
        std::cout << golden_block_path(v) << ": " << change << "\n";
    }
    return 0;
}

int write_fields() {
    if (!write_whole(kept_file(FIELD_LISTING_PATH), field_listing_text())) return 2;
    std::cout << FIELD_LISTING_PATH << ": " << field_table_lines().size() << " fields\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "blocks") return write_blocks();
    if (what == "fields") return write_fields();
    std::cerr << "usage: golden_writer blocks|fields\n";
    return 2;
}
