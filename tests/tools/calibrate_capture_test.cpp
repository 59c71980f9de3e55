// SPDX-License-Identifier: Apache-2.0
// The capture readers on DNGs written by the tests' own writer and on plain
// dumps: every filter, bit depth, black pattern and active area read back as
// written, and every capture they cannot use refused with its reason.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/raw_capture.h"
#include "tools/calibrate/synthetic_capture.h"

namespace velsora::calibrate {
namespace {

// Images built in memory are written out as DNG or dump bytes, read back, and compared with the
// numbers they were built from. counting_image gives samples that can be worked out from their
// place; the accepted DNG cases change its levels, margins and filter, and the spoiled ones make
// read_dng_bytes throw a capture_error. The dump tests hold read_dump_bytes against a synthetic
// scene and against short hand-made byte strings. Writer and reader are tested as a pair, so a
// mismatch may lie on either side.
std::vector<unsigned char> bytes_of(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

/* A small image whose sample at (x, y) of the whole image is x + 7 y + 100. */
dng_image counting_image(std::uint32_t width, std::uint32_t height) {
    dng_image image;
    image.width = width;
    image.height = height;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x)
            image.samples.push_back(static_cast<std::uint16_t>(x + 7 * y + 100));
    }
    // Edges in the order top, left, bottom, right, so the whole image is active until a test
    // narrows it.
    image.active = {0, 0, height, width};
    image.white = 4095;
    return image;
}

// One DNG to write and what must come back. black holds black_rows times black_columns levels row
// by row, while expected_black always has the four levels of the 2x2 filter, however few were
// written.
struct dng_case {
    const char* name;
    const char* pattern;
    std::array<std::uint32_t, 4> active;  // top, left, bottom, right
    std::uint16_t black_rows;
    std::uint16_t black_columns;
    std::vector<float> black;
    std::uint32_t white;
    std::array<double, 4> expected_black;  // positions (0,0) (1,0) (0,1) (1,1) of the active area
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// dng_case; without it a failing case would be printed as raw bytes.
void PrintTo(const dng_case& c, std::ostream* out) {
    *out << c.pattern << ", active area " << testing::PrintToString(c.active) << ", white " << c.white;
}

class dng_reading : public ::testing::TestWithParam<dng_case> {};

TEST_P(dng_reading, gives_the_active_area_levels_and_pattern) {
    const dng_case& c = GetParam();
    dng_image image = counting_image(40, 30);
    image.cfa.clear();
    // The filter is written as colour codes, 0 red, 1 green and 2 blue, so GRBG becomes 1, 0, 2,
    // 1.
    for (colour col : pattern_named(c.pattern))
        image.cfa.push_back(col == colour::red ? 0 : col == colour::green ? 1 : 2);
    image.active = c.active;
    image.black_rows = c.black_rows;
    image.black_columns = c.black_columns;
    image.black = c.black;
    image.white = c.white;
    const raw_capture capture = read_dng_bytes(bytes_of(dng_bytes(image)), "case.dng");
    // The pattern must come back as written even when the active area starts on an odd row and
    // column: it counts from the corner of the active area, not of the whole image.
    EXPECT_EQ(pattern_name(capture.pattern), c.pattern);
    EXPECT_EQ(capture.width, c.active[3] - c.active[1]);
    EXPECT_EQ(capture.height, c.active[2] - c.active[0]);
    EXPECT_EQ(capture.white, c.white);
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_DOUBLE_EQ(capture.black[p], c.expected_black[p]) << "position " << p;
    // The first sample of the active area, and one further in.
    EXPECT_EQ(capture.row(0)[0], c.active[1] + 7 * c.active[0] + 100);
    // x and y weigh differently in the samples, so swapped margins show. With top 1 and left 3
    // this sample is 3 + 5 + 7 * (1 + 3) + 100 = 136; with the margins exchanged it would be 1 + 5
    // + 7 * (3 + 3) + 100 = 148.
    EXPECT_EQ(capture.row(3)[5], c.active[1] + 5 + 7 * (c.active[0] + 3) + 100);
}

INSTANTIATE_TEST_SUITE_P(
    dngs, dng_reading,
    ::testing::Values(
        dng_case{"rggb_one_black", "RGGB", {0, 0, 30, 40}, 1, 1, {64}, 1023, {64, 64, 64, 64}},
        dng_case{
            "grbg_black_pattern", "GRBG", {0, 0, 30, 40}, 2, 2, {60, 61, 62, 63}, 4095, {60, 61, 62, 63}},
        // The two greens hold different black levels: a reader that keeps one black a colour is off.
        dng_case{"gbrg_greens_apart",
                 "GBRG",
                 {2, 2, 28, 38},
                 2,
                 2,
                 {256, 200, 300, 260},
                 16383,
                 {256, 200, 300, 260}},
        dng_case{"bggr_16_bits_odd_margins",
                 "BGGR",
                 {1, 3, 29, 39},
                 2,
                 2,
                 {1024, 1030, 1020, 1040},
                 65535,
                 {1024, 1030, 1020, 1040}},
        dng_case{"rggb_black_by_row", "RGGB", {0, 0, 30, 40}, 2, 1, {50, 70}, 1023, {50, 50, 70, 70}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the reader must turn down. bytes is a function rather than a string, so the file is built
// when its test runs and not when the cases are registered.
struct refused_case {
    const char* name;
    std::string (*bytes)();
    const char* message;
};

void PrintTo(const refused_case& c, std::ostream* out) {
    *out << "refused with " << testing::PrintToString(std::string(c.message));
}

class refused_captures : public ::testing::TestWithParam<refused_case> {};

TEST_P(refused_captures, are_named_with_their_reason) {
    try {
        read_dng_bytes(bytes_of(GetParam().bytes()), "bad.dng");
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test too.
        FAIL() << "the capture was taken";
    } catch (const capture_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        // rfind from position 0 can match only at the very start, so this checks that the message
        // opens with the file's name.
        EXPECT_EQ(std::string(e.what()).rfind("bad.dng: ", 0), 0u) << e.what();
    }
}

// Three samples a pixel, as after demosaicing. resize keeps the 1200 counted samples and fills up
// to 3600 with 500; the black levels grow to one for each sample of a pixel.
std::string linear_dng() {
    dng_image image = counting_image(40, 30);
    image.samples_per_pixel = 3;
    image.samples.resize(40 * 30 * 3, 500);
    image.black = {64, 64, 64};
    return dng_bytes(image);
}

std::string quad_filter_dng() {
    dng_image image = counting_image(40, 30);
    image.cfa_rows = 4;
    image.cfa_columns = 4;
    // Four rows of four: each colour fills a 2x2 block, so the first row reads red, red, green,
    // green.
    image.cfa = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2};
    return dng_bytes(image);
}

std::string two_by_four_filter_dng() {
    dng_image image = counting_image(40, 30);
    image.cfa_rows = 2;
    image.cfa_columns = 4;
    // These rows are RGRG and GBGB, which is RGGB twice over. The case is still refused, so the
    // declared size of the repeat decides, not its content. The message gives rows before columns.
    image.cfa = {0, 1, 0, 1, 1, 2, 1, 2};
    return dng_bytes(image);
}

std::string cut_dng() {
    const std::string whole = dng_bytes(counting_image(200, 150));
    // 200 x 150 samples of two bytes make 60000 bytes of image, so losing 5000 leaves the file
    // well short of its samples.
    return whole.substr(0, whole.size() - 5000);
}

/* A DNG whose directory says its image holds more bytes than the file does. */
std::string overlong_strip_dng() {
    std::string bytes = dng_bytes(counting_image(40, 30));
    // The directory's StripByteCounts entry (tag 279, LONG, count 1) and its value.
    const std::string entry("\x17\x01\x04\x00\x01\x00\x00\x00", 8);
    const std::size_t at = bytes.find(entry);
    // An empty file is refused as "not a raw capture", which is not the message this case expects,
    // so a writer that lays out the entry differently fails the test instead of passing unnoticed.
    if (at == std::string::npos) return "";
    // The entry is 8 bytes and its little-endian value starts at offset 8, so offset 10 is the
    // byte worth 2^16 a unit: 0x10 there adds 16 * 65536 = 2^20.
    bytes[at + 10] = '\x10';  // 2400 bytes become 2400 + 2^20
    return bytes;
}

std::string text_file() {
    return "base: fenwo\nchannel_gains[0].gain: [1.1, 1, 2.1]\n";
}

std::string empty_file() {
    return "";
}

INSTANTIATE_TEST_SUITE_P(captures, refused_captures,
                         ::testing::Values(refused_case{"linear", linear_dng, "a linear DNG"},
                                           refused_case{"quad_filter", quad_filter_dng,
                                                        "repeats every 4x4 samples, not 2x2"},
                                           refused_case{"two_by_four", two_by_four_filter_dng,
                                                        "repeats every 2x4 samples, not 2x2"},
                                           refused_case{"cut_short", cut_dng, "cut short"},
                                           refused_case{"strip_past_end", overlong_strip_dng,
                                                        "cut short: its image runs past the end"},
                                           refused_case{"text", text_file, "not a raw capture"},
                                           refused_case{"empty", empty_file, "not a raw capture"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct dump_case {
    const char* name;
    const char* packing;
    unsigned bits;
};

void PrintTo(const dump_case& c, std::ostream* out) {
    *out << c.packing << ", " << c.bits << " bits";
}

class dump_reading : public ::testing::TestWithParam<dump_case> {};

TEST_P(dump_reading, reads_the_samples_written) {
    synthetic_scene scene;
    scene.width = 64;
    scene.height = 48;
    scene.bits = GetParam().bits;
    scene.pattern = pattern_named("GBRG");
    // The image before packing is the reference; the dump below is made from the same scene, so
    // the two must agree sample for sample.
    const dng_image truth = synthetic_image(scene);
    dump_layout layout{64, 48, scene.pattern, scene.bits, GetParam().packing, 64, 0};
    const raw_capture capture =
        read_dump_bytes(synthetic_dump(scene, GetParam().packing), layout, "dump.raw");
    // A dump's white is the highest number its bits hold: 1023 for 10 bits, 65535 for 16.
    EXPECT_EQ(capture.white, (1u << scene.bits) - 1);
    for (std::size_t y = 0; y < 48; ++y) {
        for (std::size_t x = 0; x < 64; ++x)
            ASSERT_EQ(capture.row(y)[x], truth.samples[y * 64 + x]) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(dumps, dump_reading,
                         ::testing::Values(dump_case{"u16le_10_bits", "u16le", 10},
                                           dump_case{"u16le_16_bits", "u16le", 16},
                                           dump_case{"mipi10", "mipi10", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(dump_reading, refuses_what_does_not_fit_its_layout) {
    // 8 x 4 samples of two bytes make exactly 64 bytes, so 63 and 65 are the nearest sizes on
    // either side.
    const dump_layout u16{8, 4, pattern_named("RGGB"), 10, "u16le", 0, 0};
    const struct {
        std::string bytes;
        dump_layout layout;
        const char* message;
    } cases[] = {
        {std::string(63, '\0'), u16, "cut short: it holds 63 bytes, a 8x4 u16le dump 64"},
        {std::string(65, '\0'), u16, "too long"},
        {std::string(62, '\0') + std::string("\xff\x03", 2), u16, ""},
        {std::string(62, '\0') + std::string("\x00\x04", 2), u16,
         "the sample at x 7, y 3 is 1024, more than 10 bits hold"},
        {std::string(40, '\0'), dump_layout{8, 4, pattern_named("RGGB"), 12, "mipi10", 0, 0},
         "give --bits 10"},
        {std::string(40, '\0'), dump_layout{6, 4, pattern_named("RGGB"), 10, "mipi10", 0, 0},
         "multiple of 4"},
        {std::string(64, '\0'), dump_layout{8, 4, pattern_named("RGGB"), 10, "u12", 0, 0}, "unknown packing"},
        {std::string(64, '\0'), dump_layout{8, 4, pattern_named("RGGB"), 10, "u16le", 1023, 0},
         "black level"},
    };
    for (const auto& c : cases) {
        // An empty message marks a dump that must be accepted. It needs its own branch, because
        // find("") matches any text and a refusal would then pass as expected.
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(read_dump_bytes(c.bytes, c.layout, "d.raw"));
            continue;
        }
        try {
            read_dump_bytes(c.bytes, c.layout, "d.raw");
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const capture_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Planes count along the rows of the 2x2 pattern: top left, top right, bottom left, bottom right.
// Gr is the green that shares a row with red and Gb the one beside blue, so GRBG gives Gr, R, B,
// Gb. position_of has to undo plane_name for each of them.
TEST(filter_patterns, name_their_planes_from_the_rows) {
    const struct {
        const char* pattern;
        const char* planes[4];
    } cases[] = {{"RGGB", {"R", "Gr", "Gb", "B"}},
                 {"GRBG", {"Gr", "R", "B", "Gb"}},
                 {"GBRG", {"Gb", "B", "R", "Gr"}},
                 {"BGGR", {"B", "Gb", "Gr", "R"}}};
    for (const auto& c : cases) {
        for (std::size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(plane_name(pattern_named(c.pattern), p), c.planes[p]) << c.pattern << " " << p;
            EXPECT_EQ(position_of(pattern_named(c.pattern), c.planes[p]), p);
        }
    }
    // RGBG has the right number of each colour, but both greens stand in the right-hand column, so
    // it is none of the four accepted patterns.
    EXPECT_THROW(pattern_named("RGBG"), capture_error);
}

}  // namespace
}  // namespace velsora::calibrate
