// SPDX-License-Identifier: Apache-2.0
// Rewrites the kept listing of the field table from the field table, after a
// change of the layout on purpose.  The file is written whole under a
// temporary name and then renamed over the old one, so a failed write leaves
// the old file in place.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/approved_blocks.h"
#include "tests/support/field_listing.h"

namespace {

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

}  // namespace

int main() {
    using namespace velsora_test;
    if (!write_whole(tree_file(FIELD_LISTING_PATH), field_listing_text())) return 2;
    std::cout << FIELD_LISTING_PATH << ": " << field_table_lines().size() << " fields\n";
    return 0;
}
