// SPDX-License-Identifier: Apache-2.0
// velsora-inspect variants: the variants the library holds, as the variant
// list names them, with the product that selects each and a device of it.
#include <iostream>
#include <memory>
#include <string>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/json_text.h"
#include "velsora/velsora.h"

namespace velsora::tools {

namespace {

// Lists the entries of the variant catalog, either as plain lines or as a JSON array. The runner
// passes the parsed --json flag to list_variants, which uses product_text for the one column that
// may have no value. The catalog is asked for without a library path, so --library does not change
// this list.
constexpr char DETAILS[] =
    "One line for each variant, in the order of the variant list: its name, the\n"
    "product id that selects it (none for the default, which every product without\n"
    "a variant of its own gets) and a device name that selects it.  With --json an\n"
    "array of {name, product, device}, product null for the default.\n"
    "\n"
    "example:\n"
    "  velsora-inspect variants --json";

// The caller gives the word for "no product", since JSON needs a bare null and the plain list a
// readable none.
std::string product_text(const catalog_entry& entry, const char* none) {
    return entry.product == PRODUCT_NONE ? none : std::to_string(entry.product);
}

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    // CLI11 sets this flag after declare has returned, so it is shared with the runner; it stays
    // false when --json is absent.
    auto json = std::make_shared<bool>(false);
    command.add_flag("--json", *json, "write the list as a JSON array");
    return [json](const std::string&) {
        list_variants(std::cout, *json);
        return 0;
    };
}

}  // namespace

void list_variants(std::ostream& out, bool json) {
    if (json) {
        out << "[";
        for (const catalog_entry& entry : variant_catalog()) {
            // The first entry is found by address, which relies on variant_catalog() giving the
            // same storage at each call.
            out << (&entry == variant_catalog().data() ? "\n" : ",\n")
                << " {\"name\": " << json_string(entry.name)
                << ", \"product\": " << product_text(entry, "null")
                << ", \"device\": " << json_string(entry.device) << "}";
        }
        out << "\n]\n";
        return;
    }
    // The heading starts with # to set it apart from the entries.
    out << "# variant product device\n";
    for (const catalog_entry& entry : variant_catalog())
        out << entry.name << " " << product_text(entry, "none") << " " << entry.device << "\n";
}

const inspect_command variants_command{"variants", "the variants, their products and devices", "[--json]",
                                       &declare};

}  // namespace velsora::tools
