// The mixed scalar parameters as load_velsora copies them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// The block's bytes from 6000 up to but not including 6416, which makes 416 bytes or 104 words of
// four bytes. The tests that call differing_words pass this span, so their offsets and counts
// speak for the whole of it.
constexpr byte_span misc_params_span = {6000, 6416};

// Whatever is not default_variant counts as a product, so a variant added to the enumeration and
// to all_variants would be held to the product values below.
bool is_product(variant v)
{
    return v != variant::default_variant;
}

TEST(misc_params, narrow_fields_read_with_their_width)
{
    // The three default_variant rows at 6048 and 6050 fix the byte order as well as the widths:
    // the shorts 357 and 1, read as one little-endian word, give 1 * 65536 + 357 = 65893.
    const telling_value cases[] = {
        {variant::default_variant, 6000, stored_as::u8, 50, "misc_bytes[0]"},
        {variant::default_variant, 6002, stored_as::u8, 48, "misc_bytes[2]"},
        {variant::fenwo, 6002, stored_as::u8, 51, "misc_bytes[2]"},
        {variant::pelta, 6001, stored_as::u8, 50, "misc_bytes[1]"},
        {variant::default_variant, 6048, stored_as::i16, 357, "misc_short_pair_a[0]"},
        {variant::default_variant, 6050, stored_as::i16, 1, "misc_short_pair_a[1]"},
        {variant::default_variant, 6048, stored_as::i32, 65893, "misc_short_pair_a read as one word"},
        {variant::wendora, 6048, stored_as::i16, 289, "misc_short_pair_a[0]"},
        {variant::dask, 6048, stored_as::i16, 310, "misc_short_pair_a[0]"},
        {variant::fenwo, 6050, stored_as::i16, 1, "misc_short_pair_a[1]"},
        {variant::kestrimond, 6174, stored_as::i16, 2, "misc_short_pair_b[1]"},
        {variant::default_variant, 6188, stored_as::i32, 10000, "misc_int_e"},
        {variant::kestrimond, 6188, stored_as::i32, 1000, "misc_int_e"},
        {variant::default_variant, 6322, stored_as::i16, 36, "misc_shorts[1]"},
        {variant::pelta, 6334, stored_as::i16, 10, "misc_shorts[7]"},
        {variant::default_variant, 6350, stored_as::i16, 36, "misc_short_pair_c[1]"},
        {variant::dask, 6340, stored_as::i32, 42, "misc_int_f"},
        {variant::default_variant, 6360, stored_as::i16, 16, "misc_limits lower"},
        {variant::default_variant, 6362, stored_as::i16, 235, "misc_limits upper"},
        {variant::wendora, 6362, stored_as::i16, 255, "misc_limits upper"},
        {variant::fenwo, 6068, stored_as::i32, 208, "misc_int_quad[0]"},
    };
    for (const telling_value& c : cases) {
        expect_telling_value(c);
    }
}

TEST(misc_params, fixed_words_keep_their_bytes_in_every_variant)
{
    const std::vector<std::uint8_t> words = {0x00, 0x00, 0xFE, 0x00, 0xFE, 0xFF, 0xFF, 0x08, 0xFF, 0xFF,
                                             0x00, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x02, 0x00, 0x02, 0x00};
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6380, bytes.begin() + 6400), words)
            << variant_name(v);
        // The bytes FE FF FF 08 at 6384 make 0x08FFFFFE with the low byte first, which is
        // 150994942. The byte comparison above already settles the content; the typed reads pin
        // where the words start and how they are read.
        EXPECT_EQ(read_at<std::int32_t>(bytes, 6384), 150994942) << variant_name(v) << " misc_words[1]";
        EXPECT_EQ(read_at<std::int32_t>(bytes, 6388), 65535) << variant_name(v) << " misc_words[2]";
    }
}

TEST(misc_params, float_set_holds_stored_bits)
{
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // The patterns are compared as integers because the two product values are no round
        // decimals: 0x4170F59A is about 15.05996, close to 15.06 but not the float nearest to it,
        // and 0x41A99062 is about 21.1955. A decimal literal with few digits would miss them.
        const std::uint32_t set_bits = v == variant::default_variant ? std::bit_cast<std::uint32_t>(43.0f)
                                       : v == variant::kestrimond    ? 0x4170F59Au
                                                                     : 0x41A99062u;
        for (std::size_t offset = 6300; offset < 6316; offset += 4) {
            EXPECT_EQ(read_at<std::uint32_t>(bytes, offset), set_bits)
                << variant_name(v) << " misc_float_set at " << offset;
        }
        // Comparing the two truth values makes the check work both ways: the float at 6316 has to
        // repeat the set in fenwo and pelta, and has to differ from it in the other variants.
        const bool g_follows_set = v == variant::fenwo || v == variant::pelta;
        EXPECT_EQ(read_at<std::uint32_t>(bytes, 6316) == set_bits, g_follows_set)
            << variant_name(v) << " misc_float_g";
    }
    EXPECT_EQ(read_at<float>(copied_block(variant::wendora), 6316), 14.86f);
    EXPECT_EQ(read_at<float>(copied_block(variant::kestrimond), 6316), 10.0f);
}

TEST(misc_params, records_differ_in_the_last_value_of_record_2_only)
{
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // Three records of 16 bytes start at 6124, 6140 and 6156. Record 1 must repeat record 0
        // whole, while record 2 is compared over its first 12 bytes only, since its last value, at
        // 6168, may depart. In a product that is 16 against 32 in record 0; in default_variant
        // both are 12, so there the three records are equal throughout.
        EXPECT_TRUE(repeats(v, {6124, 6140}, 6140)) << variant_name(v);
        EXPECT_TRUE(repeats(v, {6124, 6136}, 6156)) << variant_name(v);
        EXPECT_EQ(read_at<float>(bytes, 6168), is_product(v) ? 16.0f : 12.0f) << variant_name(v);
        EXPECT_EQ(read_at<float>(bytes, 6136), is_product(v) ? 32.0f : 12.0f) << variant_name(v);
    }
}

TEST(misc_params, zero_words_and_run_are_stored_as_zeros)
{
    // The spans at 6124, 6140 and 6156 are the first words of the three records, and the one from
    // 6200 to 6300 is a run of 25 words. Ends are exclusive, which is why the failure message
    // prints end - 1.
    const byte_span zero_spans[] = {{6060, 6064}, {6088, 6092}, {6124, 6128}, {6140, 6144}, {6156, 6160},
                                    {6176, 6180}, {6200, 6300}, {6352, 6356}, {6408, 6416}};
    for (variant v : all_variants) {
        for (const byte_span& span : zero_spans) {
            EXPECT_TRUE(all_zero(v, span))
                << variant_name(v) << " bytes " << span.begin << ".." << span.end - 1;
        }
    }
}

TEST(misc_params, near_copies_differ_only_in_their_own_words)
{
    // The result lists the offsets of whole words, so 6048 alone does not tell which of its two
    // shorts differs. The same_bytes check on 6050 to 6052 below leaves only the first one, 289
    // against 310.
    EXPECT_EQ(differing_words(variant::wendora, variant::dask, misc_params_span),
              (std::vector<std::size_t>{6048}));
    EXPECT_EQ(differing_words(variant::fenwo, variant::pelta, misc_params_span),
              (std::vector<std::size_t>{6000, 6112, 6116, 6120}));
    EXPECT_TRUE(same_bytes(variant::wendora, variant::dask, {6050, 6052})) << "misc_short_pair_a[1]";
}

TEST(misc_params, default_differs_from_each_product_in_37_or_39_words)
{
    // Only the number of differing words is held here, not their places. Wendora and dask can both
    // have 37 although they differ from each other at 6048, because each also differs from the
    // default's 357 there.
    const struct {
        variant v;
        std::size_t words;
    } cases[] = {{variant::kestrimond, 37},
                 {variant::wendora, 37},
                 {variant::dask, 37},
                 {variant::fenwo, 39},
                 {variant::pelta, 39}};
    for (const auto& c : cases) {
        EXPECT_EQ(differing_words(variant::default_variant, c.v, misc_params_span).size(), c.words)
            << variant_name(c.v);
    }
}

TEST(misc_params, fields_shared_by_the_five_products)
{
    const struct {
        byte_span span;
        const char* fields;
    } shared[] = {
        {{6012, 6016}, "misc_float_b"},
        {{6024, 6040}, "misc_float_quad_a"},
        {{6052, 6056}, "misc_int_b"},
        {{6064, 6068}, "misc_float_c"},
        {{6124, 6172}, "misc_records"},
        {{6188, 6192}, "misc_int_e"},
        {{6320, 6344}, "misc_shorts, misc_int_f"},
        {{6348, 6352}, "misc_short_pair_c"},
        {{6356, 6364}, "misc_int_g, misc_limits"},
        {{6400, 6404}, "misc_int_h"},
    };
    for (const auto& s : shared) {
        // Each product is compared with kestrimond, which is enough to make all of them equal to
        // one another; kestrimond against itself passes trivially.
        for (variant v : all_variants) {
            if (is_product(v)) {
                EXPECT_TRUE(same_bytes(variant::kestrimond, v, s.span)) << variant_name(v) << " " << s.fields;
            }
        }
        // One differing byte in the span satisfies this, so a span over several fields does not
        // prove that each of them differs. As the products are equal here, a difference from
        // kestrimond is a difference from all five.
        EXPECT_FALSE(same_bytes(variant::default_variant, variant::kestrimond, s.span))
            << "default " << s.fields;
    }
}

}  // namespace
}  // namespace velsora_test
