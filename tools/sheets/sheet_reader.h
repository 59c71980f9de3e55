// SPDX-License-Identifier: Apache-2.0
// Reads a tuning sheet into the bytes of a block: the fields it lists, whole or
// one element at a time ("exposure_table.exposure_rows[4]: [300, 81]" sets that
// row on top of the field's value), on top of its base's block when it names a
// base, its table references resolved.  Every fault of a sheet is a
// sheet_error that names file and line, a base or table file that cannot be
// read among them; a sheet that cannot be read itself is a tools::file_error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/lib/cell_origins.h"
#include "tools/sheets/yaml_document.h"

namespace velsora::sheets {

/* The 38968 bytes the sheet describes. */
std::vector<unsigned char> read_sheet(const std::filesystem::path& sheet);

/* The bytes of a sheet, and for each of them the file and line that hold its value. */
struct sheet_block {
    std::vector<unsigned char> bytes;
    tools::cell_origins origins;
};
sheet_block read_sheet_with_origins(const std::filesystem::path& sheet);

/* The place a sheet's `probe_order` line gives its variant among those load_velsora asks for, if it has one.
 */
std::optional<std::uint32_t> read_probe_order(const std::filesystem::path& sheet);

/* The same from the text of a sheet; a base or table it names is looked for beside the file. */
std::vector<unsigned char> read_sheet_text(const std::string& text, const std::string& file);

}  // namespace velsora::sheets
