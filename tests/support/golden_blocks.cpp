/*
 * Compares the block a variant gets from the library with the bytes kept for it in the tree. The
 * check runs from cheap to costly: sizes first, then all bytes at once, and only after a
 * difference is the field table walked to name the values. Reading a golden file throws when it is
 * unusable, whereas a mismatch comes back as a failed assertion result.
 */
#include "tests/support/golden_blocks.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/support/guards.h"

namespace velsora_test {

namespace {

std::string counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string golden_mismatch(variant v, block_view expected, block_view found) {
    const std::vector<block_value> differing = differing_values(expected, found);
    // A set, because several values can share a field: three changed elements of one table count
    // as 3 values of 1 field.
    std::set<std::size_t> fields;
    for (const block_value& value : differing) fields.insert(value.field);
    std::string text = std::string("the ") + variant_name(v) + " block differs from " + golden_block_path(v) +
                       " in " + counted(differing.size(), "value") + " of " +
                       counted(fields.size(), "field") + ":\n";
    for (std::size_t i = 0; i < differing.size() && i < NAMED_VALUES; ++i) {
        const block_value& value = differing[i];
        const auto& type = value.type();
        text += "  " + value.name() + " (" + std::string(type.name) + " at block offset " +
                std::to_string(value.offset()) + "): expected " +
                value_text(type, expected.data() + value.offset()) + ", found " +
                value_text(type, found.data() + value.offset()) + "\n";
    }
    // With 45 differing values, 40 are named above and this line adds "and 5 more values".
    if (differing.size() > NAMED_VALUES) {
        text += "  and " + counted(differing.size() - NAMED_VALUES, "more value") + "\n";
    }
    return text +
           "a change of the tuning on purpose rewrites the golden files with the build target "
           "update-golden-blocks";
}

}  // namespace

std::filesystem::path kept_file(const std::string& tree_path) {
    return std::filesystem::path(VELSORA_SOURCE_DIR) / tree_path;
}

std::string golden_block_path(variant v) {
    return std::string("tests/golden/") + variant_name(v) + ".bin";
}

std::vector<std::uint8_t> golden_block(variant v) {
    const std::string path = golden_block_path(v);
    std::ifstream file(kept_file(path), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the golden file " + path);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An empty or cut file is caught here, so callers can index the result as one whole block.
    if (bytes.size() != ZSL_BLOCK_SIZE) {
        throw std::runtime_error("the golden file " + path + " holds " + std::to_string(bytes.size()) +
                                 " bytes, not one block of " + std::to_string(ZSL_BLOCK_SIZE));
    }
    return bytes;
}

std::vector<std::uint8_t> freshly_loaded_block(variant v) {
    // The property comes before the library because the load identifies the product by it. Locals
    // are destroyed in reverse order, so the library is closed while the log is still captured and
    // the device still set.
    const property_guard device(DEVICE_PROPERTY, variant_device(v));
    log_capture quiet;
    loaded_library library;
    host_record record;
    library.load_velsora(record.params());
    return record.block_bytes();
}

testing::AssertionResult matches_golden_block(variant v, block_view found) {
    const std::vector<std::uint8_t> expected = golden_block(v);
    // This must precede the comparisons: std::equal takes its length from the found bytes alone,
    // and the mismatch text reads both blocks at the same offsets.
    if (found.size() != expected.size()) {
        return testing::AssertionFailure() << "the " << variant_name(v) << " block holds " << found.size()
                                           << " bytes, not " << expected.size();
    }
    if (std::equal(found.begin(), found.end(), expected.begin())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << golden_mismatch(v, expected, found);
}

}  // namespace velsora_test
