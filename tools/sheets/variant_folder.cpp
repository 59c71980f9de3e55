// SPDX-License-Identifier: Apache-2.0
#include "tools/sheets/variant_folder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "loader/product_table.h"
#include "tools/lib/field_names.h"
#include "tools/lib/input_file.h"
#include "tools/sheets/sheet_reader.h"

namespace velsora::sheets {

namespace {

namespace fs = std::filesystem;

// The stem that marks the default's sheet; it is compared before the product table is searched, so
// default.yaml never becomes a product variant.
constexpr char DEFAULT_NAME[] = "default";

/* The device names of the product table nearest to a name that is none of them, for a message. */
std::string nearest_devices(const std::string& name) {
    constexpr std::size_t MOST_NAMES = 3;
    // Starting at the largest value lets the first row always count as nearest. A smaller distance
    // drops the names kept so far, an equal one adds its name in table order: distances 4, 2, 2, 5
    // leave the two names at 2.
    std::size_t least = SIZE_MAX;
    std::vector<std::string> nearest;
    for (const product_entry& row : product_table) {
        const std::size_t distance = tools::edit_distance(name, row.name);
        if (distance > least) continue;
        if (distance < least) nearest.clear();
        least = distance;
        if (nearest.size() < MOST_NAMES) nearest.push_back(row.name);
    }
    std::string names;
    for (std::size_t i = 0; i < nearest.size(); ++i)
        names += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
    return names;
}

folder_variant variant_of(const fs::path& sheet) {
    const std::string name = sheet.stem().string();
    if (name == DEFAULT_NAME) {
        // Tests that the line is present, not its value, so `probe_order: 0` is refused here too.
        if (read_probe_order(sheet))
            throw sheet_error(sheet.string(), 1,
                              "the default has no 'probe_order': it is the variant of every product "
                              "without one of its own");
        return {name, PRODUCT_NONE, sheet, std::nullopt};
    }
    for (const product_entry& row : product_table) {
        if (name == row.name) return {name, row.id, sheet, read_probe_order(sheet)};
    }
    throw sheet_error(sheet.string(), 1,
                      "no product has the device name '" + name +
                          "'; a sheet is default.yaml or named for a product's device, the nearest are " +
                          nearest_devices(name));
}

}  // namespace

// The extension is the last suffix only, so "fenwo.yaml~" fails on it, while ".#fenwo.yaml" passes
// it and needs the test for a leading dot. With an error code, a link that cannot be followed
// yields false instead of an exception.
bool is_sheet(const fs::path& file) {
    const std::string name = file.filename().string();
    std::error_code error;
    return file.extension() == ".yaml" && !name.starts_with(".") && fs::exists(file, error);
}

std::vector<folder_variant> folder_variants(const fs::path& folder) {
    std::vector<fs::path> sheets;
    std::error_code error;
    // A failed open or step ends the loop just as the last entry does, so `error` has to be looked
    // at afterwards, before a partial list is taken for the whole folder.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (is_sheet(it->path())) sheets.push_back(it->path());
    }
    if (error) throw tools::file_error("read", folder.string(), error.message(), error.value());
    std::vector<folder_variant> variants;
    for (const fs::path& sheet : sheets) variants.push_back(variant_of(sheet));
    // Tuples compare from the left and false sorts before true: the default, then variants with a
    // place by that place, then the rest, whose third member is 0 for each, by product id. The
    // order thus does not hang on how the directory happens to list its files.
    const auto by_list_order = [](const folder_variant& a, const folder_variant& b) {
        const auto place = [](const folder_variant& v) {
            return std::tuple(v.product != PRODUCT_NONE, !v.probe_order, v.probe_order.value_or(0),
                              v.product);
        };
        return place(a) < place(b);
    };
    std::sort(variants.begin(), variants.end(), by_list_order);
    // The sort has put the default at the front if there is one, so looking at the first variant
    // is enough.
    if (variants.empty() || variants.front().name != DEFAULT_NAME)
        throw sheet_error(
            (folder / "default.yaml").string(), 1,
            "no sheet: the default, which every product without a variant gets, is default.yaml");
    // Equal places are neighbours after the sort, so comparing pairs finds them; the default at
    // index 0 is left out. The test of a.probe_order is needed because two empty optionals compare
    // equal.
    for (std::size_t i = 1; i + 1 < variants.size(); ++i) {
        const folder_variant& a = variants[i];
        const folder_variant& b = variants[i + 1];
        if (a.probe_order && a.probe_order == b.probe_order)
            throw sheet_error(b.sheet.string(), 1,
                              "'probe_order: " + std::to_string(*b.probe_order) + "' stands in " +
                                  a.sheet.filename().string() +
                                  " too; each product variant has a place of its own");
    }
    return variants;
}

std::string log_text(const folder_variant& variant) {
    if (variant.product == PRODUCT_NONE) return "load_velsora() : default in zsl\n";
    std::string constant = variant.name;
    // The character goes through unsigned char because toupper is undefined for negative values.
    std::transform(constant.begin(), constant.end(), constant.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "load_velsora() : PRODUCT_" + constant + " in zsl\n";
}

}  // namespace velsora::sheets
