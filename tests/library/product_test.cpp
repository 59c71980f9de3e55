// SPDX-License-Identifier: Apache-2.0
// Product identification through the exported functions of a freshly loaded library.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/platform_standin.h"
#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

struct device_case {
    const char* label;
    const char* device;  // null: the property is not set
    std::int32_t product;
};

void PrintTo(const device_case& c, std::ostream* out) {
    *out << DEVICE_PROPERTY << " " << property_text(c.device) << " gives product " << c.product;
}

using product_identification = device_test<device_case>;

TEST_P(product_identification, gives_the_product_and_copies_the_name_only_on_a_match) {
    loaded_library library;
    log_capture log;
    EXPECT_EQ(library.get_current_product(), GetParam().product);

    char name[PRODUCT_NAME_SIZE + 8];
    std::memset(name, '#', sizeof name);
    const std::int32_t length = library.get_current_product_name(name);
    if (GetParam().product == PRODUCT_NONE) {
        EXPECT_EQ(length, 0);
        EXPECT_EQ(std::string(name, sizeof name), std::string(sizeof name, '#')) << "a miss writes nothing";
    } else {
        const std::string device = GetParam().device;
        EXPECT_EQ(length, static_cast<std::int32_t>(device.size()));
        std::string expected = device + std::string(PRODUCT_NAME_SIZE - device.size(), '\0') + "########";
        EXPECT_EQ(std::string(name, sizeof name), expected) << "30 bytes: the name, then zeros";
    }
    EXPECT_TRUE(log.lines().empty()) << "identification logs nothing";
}

INSTANTIATE_TEST_SUITE_P(
    devices, product_identification,
    testing::Values(device_case{"fenwo", "fenwo", PRODUCT_FENWO},
                    device_case{"kestrimond", "kestrimond", PRODUCT_KESTRIMOND},
                    device_case{"first_row", "gorvane", 0}, device_case{"last_row", "dask", PRODUCT_DASK},
                    device_case{"shorter_of_a_pair", "nesko", 2},
                    device_case{"longer_of_a_pair", "neskoz", 3}, device_case{"elta", "elta", 11},
                    device_case{"eltar", "eltar", 12}, device_case{"alvendo", "alvendo", 18},
                    device_case{"alvendor", "alvendor", 23}, device_case{"longest_name", "jaskemorta", 22},
                    // A value must be a whole name: these used to match by prefix.
                    device_case{"unset", nullptr, PRODUCT_NONE}, device_case{"empty", "", PRODUCT_NONE},
                    device_case{"four_letters_of_nesko", "nesk", PRODUCT_NONE},
                    device_case{"two_letters_of_alvendo", "al", PRODUCT_NONE},
                    device_case{"one_letter_of_elta", "e", PRODUCT_NONE},
                    device_case{"neskoz_extended", "neskoza", PRODUCT_NONE},
                    device_case{"alvendor_extended", "alvendorx", PRODUCT_NONE},
                    device_case{"capital_letter", "Fenwo", PRODUCT_NONE},
                    device_case{"unlisted", "pixel", PRODUCT_NONE},
                    device_case{"long_value",
                                "fenwofenwofenwofenwofenwofenwofenwofenwofenwofenwofenwofenwofenwo"
                                "fenwofenwofenwofenwofenw",
                                PRODUCT_NONE}),
    [](const testing::TestParamInfo<device_case>& info) { return std::string(info.param.label); });

TEST(product_cache, a_miss_is_retried_and_a_hit_is_kept) {
    property_guard device(DEVICE_PROPERTY, "nesk");
    loaded_library library;
    EXPECT_EQ(library.get_current_product(), PRODUCT_NONE);
    const unsigned long reads = platform_property_reads(DEVICE_PROPERTY);
    device.set("pelta");
    EXPECT_EQ(library.get_current_product(), PRODUCT_PELTA);
    EXPECT_EQ(platform_property_reads(DEVICE_PROPERTY), reads + 1) << "a miss reads the property again";

    device.set("fenwo");
    EXPECT_EQ(library.get_current_product(), PRODUCT_PELTA) << "the first hit stays";
    EXPECT_EQ(platform_property_reads(DEVICE_PROPERTY), reads + 1) << "a cached product reads no property";

    char name[PRODUCT_NAME_SIZE];
    EXPECT_EQ(library.get_current_product_name(name), 5);
    EXPECT_STREQ(name, "fenwo") << "the name follows the property on every call";
}

TEST(product_cache, an_unset_device_is_not_cached_as_the_first_row) {
    property_guard device(DEVICE_PROPERTY, nullptr);
    loaded_library library;
    EXPECT_EQ(library.get_current_product(), PRODUCT_NONE);
    device.set("gorvane");
    EXPECT_EQ(library.get_current_product(), 0);
    device.set("dask");
    EXPECT_EQ(library.get_current_product(), 0);
}

TEST(product_cache, a_new_load_identifies_again) {
    property_guard device(DEVICE_PROPERTY, "wendora");
    {
        loaded_library library;
        EXPECT_EQ(library.get_current_product(), PRODUCT_WENDORA);
    }
    EXPECT_FALSE(loaded_library::is_resident()) << "dlclose must unload the library";
    device.set("kestrimond");
    loaded_library library;
    EXPECT_EQ(library.get_current_product(), PRODUCT_KESTRIMOND);
}

}  // namespace
}  // namespace velsora_test
