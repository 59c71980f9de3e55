// SPDX-License-Identifier: Apache-2.0
// The loader: which variant reaches the host record, what is logged, and
// that nothing outside the block changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform_standin.h"
#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

struct selection_case {
    std::string label;
    const char* device;  // null: the property is not set
    variant expected;
};

/* The line a load logs: the product's constant name, or "default". */
std::string logged_for(variant v) {
    std::string product = variant_name(v);
    if (v == variant::default_variant) return "load_velsora() : default in zsl\n";
    std::transform(product.begin(), product.end(), product.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return "load_velsora() : PRODUCT_" + product + " in zsl\n";
}

/* Every product variant on its own device, every product without a variant of its own, then devices that
   are no product. */
std::vector<selection_case> selection_cases() {
    std::vector<selection_case> cases;
    for (variant v : all_variants) {
        if (v != variant::default_variant) cases.push_back({variant_name(v), variant_device(v), v});
    }
    for (const velsora::product_entry& row : velsora::product_table) {
        if (!velsora::variants::has_own_variant(row.id))
            cases.push_back({"product_" + std::to_string(row.id), row.name, variant::default_variant});
    }
    const selection_case defaults[] = {
        {"unlisted", "pixel", variant::default_variant},
        {"prefix_of_fenwo", "fen", variant::default_variant},
        {"unset", nullptr, variant::default_variant},
    };
    cases.insert(cases.end(), std::begin(defaults), std::end(defaults));
    return cases;
}

void PrintTo(const selection_case& c, std::ostream* out) {
    *out << DEVICE_PROPERTY << " " << property_text(c.device) << " selects the " << variant_name(c.expected)
         << " variant";
}

using variant_selection = device_test<selection_case>;

TEST_P(variant_selection, copies_the_products_block_and_logs_it) {
    loaded_library library;
    log_capture log;
    host_record record;
    velsora::zsl_tuning_block* block = library.load_velsora(record.params());

    EXPECT_EQ(reinterpret_cast<unsigned char*>(block),
              reinterpret_cast<unsigned char*>(record.params()) + ZSL_BLOCK_OFFSET);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
    EXPECT_TRUE(record.changed_outside_block().empty())
        << "bytes outside " << ZSL_BLOCK_OFFSET << ".." << HOST_TUNING_PARAMS_MIN_SIZE - 1 << " changed";
    EXPECT_EQ(record.block_bytes(), copied_block(GetParam().expected))
        << "expected the " << variant_name(GetParam().expected) << " variant";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], (log_line{3, "pixhost", logged_for(GetParam().expected)}));
}

INSTANTIATE_TEST_SUITE_P(devices, variant_selection, testing::ValuesIn(selection_cases()),
                         [](const testing::TestParamInfo<selection_case>& info) { return info.param.label; });

TEST(load_velsora, every_call_copies_again_and_logs_again) {
    const property_guard device(DEVICE_PROPERTY, "dask");
    loaded_library library;
    log_capture log;
    host_record first;
    host_record second;
    library.load_velsora(first.params());
    library.load_velsora(second.params());
    EXPECT_EQ(first.block_bytes(), second.block_bytes());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(load_velsora, asks_for_the_product_once_per_product_variant_until_it_is_known) {
    property_guard device(DEVICE_PROPERTY, "pixel");
    loaded_library library;
    log_capture log;
    host_record record;
    unsigned long reads = platform_property_reads(DEVICE_PROPERTY);
    library.load_velsora(record.params());
    const unsigned long product_variants = all_variants.size() - 1;
    EXPECT_EQ(platform_property_reads(DEVICE_PROPERTY) - reads, product_variants)
        << "the test of each product variant asks afresh";

    device.set("pelta");
    reads = platform_property_reads(DEVICE_PROPERTY);
    library.load_velsora(record.params());
    EXPECT_EQ(platform_property_reads(DEVICE_PROPERTY) - reads, 1u)
        << "the first ask identifies pelta, the rest are cached";
    reads = platform_property_reads(DEVICE_PROPERTY);
    library.load_velsora(record.params());
    EXPECT_EQ(platform_property_reads(DEVICE_PROPERTY), reads) << "a cached product reads no property";
}

TEST(host_object, is_zero_at_load_and_left_alone) {
    {
        loaded_library library;
        EXPECT_EQ(*library.pixhost_orv_callback, 0u);
        *library.pixhost_orv_callback = 0xC0FFEE42u;
        log_capture log;
        host_record record;
        library.load_velsora(record.params());
        library.get_current_product();
        library.get_lens_type();
        library.get_mfg_bootmode();
        EXPECT_EQ(*library.pixhost_orv_callback, 0xC0FFEE42u);
    }
    loaded_library reloaded;
    EXPECT_EQ(*reloaded.pixhost_orv_callback, 0u) << "a new load starts from zero";
}

}  // namespace
}  // namespace velsora_test
