// SPDX-License-Identifier: Apache-2.0
// The tuning variants are the sheets of the sheets folder: default.yaml is the
// default, every other sheet NAME.yaml the variant of the product whose device
// is NAME.  The build writes the library's list of variants from them, and the
// tools that compare sheets with the approved tuning take the variants from
// here, not from a list built before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velsora::sheets {

/**
 * struct folder_variant - one variant, as its sheet gives it.
 *
 * @name:        "default", or the device name of the product it serves
 * @product:     that product's id; PRODUCT_NONE for the default
 * @sheet:       its sheet, FOLDER/NAME.yaml
 * @probe_order: the sheet's `probe_order` line, if it has one
 */
struct folder_variant {
    std::string name;
    std::int32_t product;
    std::filesystem::path sheet;
    std::optional<std::uint32_t> probe_order;
};

/* Whether a file of the sheets folder is a sheet: NAME.yaml, not hidden, and
   there once its links are followed (whatever is there is read as a sheet, and
   refused if it is none).  An editor's lock, backup and swap files are none
   (".#fenwo.yaml", a link that leads nowhere; "fenwo.yaml~"; ".fenwo.yaml.swp"). */
bool is_sheet(const std::filesystem::path& file);

/*
 * The variants of a sheets folder in the order of the library's list: the
 * default first, then the product variants by their sheets' `probe_order`
 * (the order in which load_velsora asks for their products), then the
 * variants whose sheet states none, by product id.  Throws sheet_error for a
 * folder without default.yaml, a sheet named for no product (naming the
 * nearest device names), a `probe_order` on the default or two sheets that
 * state the same place; tools::file_error when the folder cannot be read.
 */
std::vector<folder_variant> folder_variants(const std::filesystem::path& folder);

/* What load_velsora logs when it copies the variant's block: "load_velsora() : PRODUCT_FENWO in zsl\n". */
std::string log_text(const folder_variant& variant);

}  // namespace velsora::sheets
