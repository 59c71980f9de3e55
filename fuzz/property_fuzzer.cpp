// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary property values to the product and factory-mode queries of a
// freshly loaded library, and checks every answer against the whole-value rule.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fresh_library.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/live_heap_watch.h"
#include "loader/product_table.h"
#include "platform/platform_standin.h"
#include "tests/support/velsora_library.h"

namespace {

// Sets both properties to the input, puts the library back to its just-loaded state and checks the
// product, name and boot mode it reports against answers worked out here from the same value. The
// restore has to come before the first query, so that a product cached for an earlier input cannot
// answer for this one. The log capture spans all the queries, which lets one count at the end
// cover them together.
constexpr std::size_t MAX_VALUE = 91;
constexpr std::size_t GUARD = 64;
// Not zero, so that padding written by the library can be told from bytes it left alone.
constexpr unsigned char UNTOUCHED = 0xCC;

// Compares whole strings, so a prefix of a name or a name with extra characters is a miss. The
// first matching row decides.
std::int32_t exact_product(const std::string& value) {
    for (const velsora::product_entry& row : velsora::product_table) {
        if (value == row.name) return row.id;
    }
    return PRODUCT_NONE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velsora_fuzz::initialize(argc, argv, MAX_VALUE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    if (size > MAX_VALUE) return -1;
    // The property service holds C strings: a value ends at its first zero.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    // The expected answers use this cut value: the bytes of factory2 followed by a zero and more
    // text still count as factory2.
    const std::string value(raw.c_str());
    platform_set_property("ro.product.device", raw.c_str());
    platform_set_property("ro.bootmode", raw.c_str());

    velsora_test::log_capture log;
    const velsora_test::loaded_library& library = velsora_fuzz::fresh_library();
    const std::int32_t expected = exact_product(value);

    const std::int32_t product = library.get_current_product();
    // PRODUCT_NONE is both the answer for a miss and the highest one allowed.
    FUZZ_EXPECT(product >= 0 && product <= PRODUCT_NONE, "product %d out of range", product);
    FUZZ_EXPECT(product == expected, "value '%s' gave product %d, expected %d", value.c_str(), product,
                expected);
    FUZZ_EXPECT(library.get_current_product() == product, "the second answer changed");

    unsigned char name[PRODUCT_NAME_SIZE + GUARD];
    std::memset(name, UNTOUCHED, sizeof name);
    const std::int32_t length = library.get_current_product_name(reinterpret_cast<char*>(name));
    // The guard bytes are checked for hits and misses alike, before the name itself is looked at.
    for (std::size_t i = PRODUCT_NAME_SIZE; i < sizeof name; ++i) {
        FUZZ_EXPECT(name[i] == UNTOUCHED, "byte %zu behind the 30-byte name was written", i);
    }
    // A miss must return 0 and leave the buffer as it was. A hit must fill all PRODUCT_NAME_SIZE
    // bytes: an 8-character name has its characters in bytes 0 to 7 and zeros from byte 8 on.
    if (expected == PRODUCT_NONE) {
        FUZZ_EXPECT(length == 0, "a miss returned length %d", length);
        for (std::size_t i = 0; i < PRODUCT_NAME_SIZE; ++i) {
            FUZZ_EXPECT(name[i] == UNTOUCHED, "a miss wrote byte %zu", i);
        }
    } else {
        FUZZ_EXPECT(length == static_cast<std::int32_t>(value.size()), "length %d for '%s'", length,
                    value.c_str());
        FUZZ_EXPECT(std::memcmp(name, value.data(), value.size()) == 0, "the name differs from the value");
        for (std::size_t i = value.size(); i < PRODUCT_NAME_SIZE; ++i) {
            FUZZ_EXPECT(name[i] == 0, "byte %zu of the name is not zero padding", i);
        }
    }

    const std::int32_t factory = library.get_mfg_bootmode();
    const bool is_factory = value == "factory2";
    FUZZ_EXPECT(factory == (is_factory ? 1 : 0), "bootmode '%s' gave %d", value.c_str(), factory);
    // Only the factory answer may log. A line from any of the product or name queries above would
    // make the count too high.
    const std::size_t expected_lines = is_factory ? 1 : 0;
    FUZZ_EXPECT(log.lines().size() == expected_lines, "%zu log lines", log.lines().size());
    return 0;
}
