// SPDX-License-Identifier: Apache-2.0
// The lens-type and factory-mode queries. The lens-info file is the literal
// sysfs path; the test program stands in for it by defining fopen.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/lens_file.h"
#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace lens_file = velsora::lens_file;
namespace {

struct lens_case {
    const char* label;
    std::string contents;
    std::int32_t lens_type;
    int logged;
};

void PrintTo(const lens_case& c, std::ostream* out) {
    *out << "lens-info file " << testing::PrintToString(c.contents) << " gives type " << c.lens_type;
}

class lens_type : public testing::TestWithParam<lens_case> {
protected:
    void SetUp() override { lens_file::reset_counts(); }
    lens_file_guard lens_{GetParam().contents};
};

TEST_P(lens_type, reads_the_number_once_and_logs_it) {
    loaded_library library;
    log_capture log;
    EXPECT_EQ(library.get_lens_type(), GetParam().lens_type);
    EXPECT_EQ(library.get_lens_type(), GetParam().lens_type);
    EXPECT_EQ(lens_file::opens(), 1);
    EXPECT_EQ(lens_file::open_now(), 0) << "the file must be closed again";
    const std::string expected = "get_lens_type() : lens_info=" + std::to_string(GetParam().logged) + "\n";
    EXPECT_EQ(log.lines(), (std::vector<log_line>{{4, "pixhost-product", expected}}));
}

const std::string fifty_spaces(50, ' ');

INSTANTIATE_TEST_SUITE_P(
    contents, lens_type,
    testing::Values(lens_case{"type_1", "9535", 1, 9535}, lens_case{"leading_space", " \t9535", 1, 9535},
                    lens_case{"plus_sign", "+9535", 1, 9535}, lens_case{"leading_zeros", "0009535", 1, 9535},
                    lens_case{"trailing_newline", "9535\n", 1, 9535},
                    lens_case{"trailing_text", "9535 lens", 1, 9535},
                    lens_case{"one_more_digit", "95351", 2, 95351}, lens_case{"neighbour", "9534", 2, 9534},
                    lens_case{"negative", "-9535", 2, -9535}, lens_case{"hexadecimal", "0x253F", 2, 0},
                    lens_case{"empty", "", 2, 0}, lens_case{"no_number", "lens", 2, 0},
                    lens_case{"number_ends_at_byte_50", std::string(46, ' ') + "9535", 1, 9535},
                    lens_case{"number_cut_at_byte_50", std::string(47, ' ') + "9535", 2, 953},
                    lens_case{"nothing_in_first_50_bytes", fifty_spaces + "9535", 2, 0},
                    lens_case{"largest_int", "2147483647", 2, INT_MAX},
                    lens_case{"smallest_int", "-2147483648", 2, INT_MIN},
                    lens_case{"above_int_range", "2147483648", 2, INT_MAX},
                    lens_case{"far_below_int_range", "-99999999999999999999", 2, INT_MIN}),
    [](const testing::TestParamInfo<lens_case>& info) { return std::string(info.param.label); });

TEST(lens_type_without_file, gives_type_2_and_does_not_look_again) {
    lens_file_guard lens(std::nullopt);
    lens_file::reset_counts();
    loaded_library library;
    log_capture log;
    EXPECT_EQ(library.get_lens_type(), 2);
    lens.set("9535");
    EXPECT_EQ(library.get_lens_type(), 2) << "a file created later changes nothing";
    EXPECT_EQ(lens_file::opens(), 1);
    EXPECT_EQ(log.lines(),
              (std::vector<log_line>{{4, "pixhost-product", "get_lens_type() : can't find lensinfo\n"}}));
}

TEST(lens_type_without_file, a_new_load_reads_the_file_again) {
    lens_file_guard lens(std::nullopt);
    {
        loaded_library library;
        log_capture quiet;
        EXPECT_EQ(library.get_lens_type(), 2);
    }
    lens.set("9535\n");
    lens_file::reset_counts();
    loaded_library library;
    log_capture log;
    EXPECT_EQ(library.get_lens_type(), 1);
    EXPECT_EQ(lens_file::opens(), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

std::size_t open_descriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

TEST(descriptors, none_stays_open_across_calls) {
    const property_guard device(DEVICE_PROPERTY, "fenwo");
    const property_guard bootmode(BOOTMODE_PROPERTY, "factory2");
    for (const bool lens_file_exists : {true, false}) {
        const lens_file_guard lens(lens_file_exists ? std::optional<std::string>("9535") : std::nullopt);
        loaded_library library;
        log_capture log;
        const std::size_t before = open_descriptors();
        host_record record;
        library.get_lens_type();
        library.get_current_product();
        char name[PRODUCT_NAME_SIZE];
        library.get_current_product_name(name);
        library.get_mfg_bootmode();
        library.load_velsora(record.params());
        EXPECT_EQ(open_descriptors(), before)
            << (lens_file_exists ? "with" : "without") << " a lens-info file";
    }
}

struct bootmode_case {
    const char* label;
    const char* bootmode;  // null: the property is not set
    std::int32_t factory;
};

void PrintTo(const bootmode_case& c, std::ostream* out) {
    *out << BOOTMODE_PROPERTY << " " << property_text(c.bootmode) << " gives " << c.factory;
}

class factory_mode : public testing::TestWithParam<bootmode_case> {
protected:
    property_guard bootmode_{BOOTMODE_PROPERTY, GetParam().bootmode};
};

TEST_P(factory_mode, only_factory2_is_factory_mode) {
    loaded_library library;
    log_capture log;
    EXPECT_EQ(library.get_mfg_bootmode(), GetParam().factory);
    EXPECT_EQ(library.get_mfg_bootmode(), GetParam().factory) << "asked afresh, same answer";
    if (GetParam().factory == 1) {
        EXPECT_EQ(log.lines(), (std::vector<log_line>(2, {3, "pixhost-product", "mfg_build 1"})));
    } else {
        EXPECT_TRUE(log.lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    bootmodes, factory_mode,
    testing::Values(bootmode_case{"factory2", "factory2", 1}, bootmode_case{"unset", nullptr, 0},
                    bootmode_case{"empty", "", 0}, bootmode_case{"prefix", "factory", 0},
                    bootmode_case{"one_letter", "f", 0}, bootmode_case{"extended", "factory22", 0},
                    bootmode_case{"capitals", "Factory2", 0}, bootmode_case{"normal", "normal", 0}),
    [](const testing::TestParamInfo<bootmode_case>& info) { return std::string(info.param.label); });

TEST(factory_mode_changes, each_call_reads_the_property_again) {
    loaded_library library;
    log_capture log;
    property_guard bootmode(BOOTMODE_PROPERTY, "normal");
    EXPECT_EQ(library.get_mfg_bootmode(), 0);
    bootmode.set("factory2");
    EXPECT_EQ(library.get_mfg_bootmode(), 1);
}

}  // namespace
}  // namespace velsora_test
