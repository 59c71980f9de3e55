// SPDX-License-Identifier: Apache-2.0
#include "tests/support/approved_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"
#include "tools/lib/approved_tuning.h"
#include "tools/lib/property_check.h"

namespace velsora_test {

namespace {

// The s goes on the end, so the noun must come last: 1 and value give "1 value", 3 and more value
// give "3 more values".
std::string counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string approved_mismatch(std::string_view variant, block_view expected, block_view found) {
    const std::vector<block_value> differing = differing_cells(expected, found);
    std::set<std::size_t> fields;
    for (const block_value& value : differing) fields.insert(value.field);
    std::string text = "the " + std::string(variant) + " block differs from " + approved_block_path(variant) +
                       " in " + counted(differing.size(), "value") + " of " +
                       counted(fields.size(), "field") + ":\n";
    for (std::size_t i = 0; i < differing.size() && i < NAMED_VALUES; ++i) {
        const block_value& value = differing[i];
        const auto& type = value.type();
        text += "  " + value.name() + " (" + std::string(type.name) + " at block offset " +
                std::to_string(value.offset()) + "): approved " +
                value_text(type, expected.data() + value.offset()) + ", found " +
                value_text(type, found.data() + value.offset()) + "\n";
    }
    if (differing.size() > NAMED_VALUES) {
        text += "  and " + counted(differing.size() - NAMED_VALUES, "more value") + "\n";
    }
    return text +
           "a change of the tuning on purpose is approved with the build target approve-tuning "
           "(velsora-inspect changes shows what it approves)";
}

}  // namespace

// The environment variable wins when it is set and not empty; otherwise the source directory fixed
// at build time is used. tree_path must be relative, since an absolute path would replace the
// base.
std::filesystem::path tree_file(const std::string& tree_path) {
    const char* tree = std::getenv("VELSORA_TEST_TREE");
    return std::filesystem::path(tree != nullptr && *tree != '\0' ? tree : VELSORA_SOURCE_DIR) / tree_path;
}

// The result is relative to the tree: approved_block passes it through tree_file before reading,
// and the mismatch text prints it as it is.
std::string approved_block_path(std::string_view variant) {
    return velsora::tools::approved_block_path("", variant).string();
}

std::vector<std::uint8_t> approved_block(std::string_view variant) {
    return velsora::tools::read_approved_block(tree_file(approved_block_path(variant)));
}

std::vector<std::uint8_t> freshly_loaded_block(std::string_view variant) {
    // The product table's names end in a zero.
    const property_guard device(DEVICE_PROPERTY, velsora::variants::device_selecting(variant).data());
    log_capture quiet;
    loaded_library library;
    host_record record;
    library.load_velsora(record.params());
    return record.block_bytes();
}

testing::AssertionResult matches_approved_block(std::string_view variant, block_view found) {
    const std::vector<std::uint8_t> expected = approved_block(variant);
    // This has to come before std::equal, which reads as many bytes from expected as found holds
    // and would run past a shorter approved block.
    if (found.size() != expected.size()) {
        return testing::AssertionFailure()
               << "the " << variant << " block holds " << found.size() << " bytes, not " << expected.size();
    }
    if (std::equal(found.begin(), found.end(), expected.begin())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << approved_mismatch(variant, expected, found);
}

testing::AssertionResult keeps_approved_facts(std::string_view variant, block_view found) {
    const std::vector<std::string> accepted = velsora::tools::approved_departures(
        velsora::tools::read_text_file(tree_file(approved_block_path(variant))));
    const std::vector<std::string> departed = velsora::tools::departed_facts(found);
    if (departed == accepted) return testing::AssertionSuccess();
    std::string text = "the " + std::string(variant) + " block and " + approved_block_path(variant) +
                       " disagree on the facts of the approved tuning:\n";
    for (const std::string& fact : departed) {
        if (std::find(accepted.begin(), accepted.end(), fact) == accepted.end())
            text += "  departs from, not accepted: " + velsora::tools::departure_line(found, fact) + "\n";
    }
    for (const std::string& fact : accepted) {
        if (std::find(departed.begin(), departed.end(), fact) == departed.end())
            text += "  accepted as departed from, but holds: " + fact + "\n";
    }
    return testing::AssertionFailure()
           << text << "a departure on purpose is accepted with the build target approve-tuning";
}

}  // namespace velsora_test
