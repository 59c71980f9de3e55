// SPDX-License-Identifier: Apache-2.0
#include "tests/support/field_listing.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/approved_blocks.h"
#include "tuning/fields/field_table.h"

namespace velsora_test {

namespace {

// Renders the field table as text lines and reads the kept listing back into the same form, so
// that the two can be compared line by line. Both directions go through one formatter, which makes
// the spacing between columns in the file irrelevant.
constexpr char COMMENT = '#';

constexpr const char* HEADER =
    "# The fields of the tuning block: block offset, element type[count], full name.\n"
    "# The field table must give exactly these lines; after a change of the layout on\n"
    "# purpose, the build target regenerate rewrites them.\n";

/* One line of the listing, in columns. */
std::string listing_line(std::size_t offset, const std::string& type, const std::string& name) {
    char line[256];
    // The offset is right-aligned to 5 places and the type padded to 18, so offset 16 starts with
    // three blanks; a longer offset or type widens its column and is not cut.
    std::snprintf(line, sizeof line, "%5zu  %-18s  %s", offset, type.c_str(), name.c_str());
    return line;
}

}  // namespace

std::vector<std::string> field_table_lines() {
    std::vector<std::string> lines;
    for (const auto& f : velsora::layout::field_table) {
        lines.push_back(listing_line(f.offset,
                                     std::string(f.type->name) + "[" + std::to_string(f.count) + "]",
                                     std::string(f.name())));
    }
    return lines;
}

std::string field_listing_text() {
    std::string text = HEADER;
    for (const std::string& line : field_table_lines()) text += line + "\n";
    return text;
}

std::vector<std::string> kept_field_lines() {
    std::ifstream file(tree_file(FIELD_LISTING_PATH));
    if (!file) throw std::runtime_error(std::string("cannot read the field listing ") + FIELD_LISTING_PATH);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == COMMENT) continue;
        std::istringstream words(line);
        std::size_t offset = 0;
        std::string type;
        std::string name;
        words >> offset >> type >> name;
        // A line that lacks one of the three words, or does not start with a number, is kept as it
        // stands, so that it shows up as a difference and does not vanish.
        lines.push_back(words ? listing_line(offset, type, name) : line);
    }
    return lines;
}

}  // namespace velsora_test
