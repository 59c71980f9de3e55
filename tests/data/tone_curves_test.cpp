// The tone curve sets as load_velsora copies them: curve shapes and where each
// stands, the 1025-byte stride, the flags, and how the variants differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the tone curve section, bytes 6416 up to but not including 13660, in each variant's
// copied block. The placements table states which shape stands at each curve; placed_shape looks
// it up, curve_bytes and entries_of fetch the bytes, and curve_of_shape picks one curve to stand
// for a shape. The tests of steps, levels and relations look at that one curve only, and they
// speak for the other curves because another test compares all curves pairwise. The remaining
// tests cover what surrounds the curves: flags, bounds, quads, end bytes and padding.
constexpr std::size_t SECTION_START = 6416;
constexpr std::size_t SECTION_END = 13660;
constexpr std::size_t FLAGS = 6416;
constexpr std::size_t SET_A_BOUNDS = 6420;
constexpr std::size_t SET_A_QUAD = 6436;
// Set A's three curves fill 6452 + 3 * 1025 = 9527 bytes up to here. The single pad byte brings
// set B's bounds to 9528, a multiple of four.
constexpr std::size_t SET_A_PAD = 9527;
constexpr std::size_t SET_B_BOUNDS = 9528;
constexpr std::size_t SET_B_QUAD = 9544;
constexpr std::size_t ENTRIES = 1024;

// The enumerators index curve_start and curve_label, so all three lists must keep the same order.
enum curve_name { A0, A1, A2, B0, B1, B2, B3 };
constexpr std::array<curve_name, 7> all_curves = {A0, A1, A2, B0, B1, B2, B3};
// Neighbouring curves of a set lie 1025 bytes apart: 1024 entries and an end byte. B3 starts at
// 12635 and so ends at 13660, which is SECTION_END.
constexpr std::array<std::size_t, 7> curve_start = {6452, 7477, 8502, 9560, 10585, 11610, 12635};
constexpr const char* curve_label[] = {"A0", "A1", "A2", "B0", "B1", "B2", "B3"};

// Cast to int, a shape indexes shape_label, so both need the same order.
enum class shape { common, slow_start, plateau, fast_start };
constexpr const char* shape_label[] = {"common", "slow_start", "plateau", "fast_start"};

/* Which shape each variant places at A2 (and so B2) and at B3; all other curves are common. */
struct placement {
    variant v;
    shape a2;
    shape b3;
};
// The order of the rows matters to curve_of_shape, which takes the first match: common comes from
// the default's A0, slow_start from wendora's A2, plateau from kestrimond's B3 and fast_start from
// wendora's B3.
constexpr placement placements[] = {
    {variant::default_variant, shape::common, shape::common},
    {variant::kestrimond, shape::common, shape::plateau},
    {variant::wendora, shape::slow_start, shape::fast_start},
    {variant::fenwo, shape::common, shape::fast_start},
    {variant::pelta, shape::common, shape::common},
    {variant::dask, shape::slow_start, shape::fast_start},
};

// B2 shares the answer of A2 because set B repeats set A's three curves, which
// set_b_repeats_the_three_curves_of_set_a checks on the bytes.
shape placed_shape(const placement& p, curve_name c)
{
    if (c == A2 || c == B2) {
        return p.a2;
    }
    return c == B3 ? p.b3 : shape::common;
}

/* The curve's 1024 entries and its end byte, as copied. */
std::vector<std::uint8_t> curve_bytes(variant v, curve_name c)
{
    const auto& block = copied_block(v);
    // The range is 1025 bytes long, so index ENTRIES (1024) of the result is the end byte and
    // index 1023 the last entry.
    return {block.begin() + curve_start[c], block.begin() + curve_start[c] + ENTRIES + 1};
}

// Leaves out the end byte, a 0 behind the 255 of the last entry, which would otherwise count as a
// fall in the curve and as one more entry.
std::vector<std::uint8_t> entries_of(variant v, curve_name c)
{
    std::vector<std::uint8_t> bytes = curve_bytes(v, c);
    bytes.pop_back();
    return bytes;
}

/* The entries of the first curve that the placement gives the shape. */
std::vector<std::uint8_t> curve_of_shape(shape s)
{
    for (const placement& p : placements) {
        for (curve_name c : all_curves) {
            if (placed_shape(p, c) == s) {
                return entries_of(p.v, c);
            }
        }
    }
    ADD_FAILURE() << "no curve has shape " << shape_label[static_cast<int>(s)];
    // ADD_FAILURE lets the test go on, so the result still has 1024 zero entries and the callers
    // can index it as usual.
    return std::vector<std::uint8_t>(ENTRIES);
}

TEST(tone_curves, every_curve_climbs_from_0_to_255_and_ends_with_a_zero_byte)
{
    for (variant v : all_variants) {
        for (curve_name c : all_curves) {
            SCOPED_TRACE(testing::Message() << variant_name(v) << " " << curve_label[c]);
            const std::vector<std::uint8_t> bytes = curve_bytes(v, c);
            // The end byte stays out of the range because its 0 follows a 255 and would make a
            // rising curve look unsorted.
            EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end() - 1)) << "entries decrease";
            EXPECT_EQ(bytes.front(), 0);
            EXPECT_EQ(bytes[ENTRIES - 1], 255) << "a level above 127 must read unsigned";
            EXPECT_EQ(bytes.back(), 0) << "tone_end_byte";
        }
    }
}

TEST(tone_curves, set_b_repeats_the_three_curves_of_set_a)
{
    for (variant v : all_variants) {
        EXPECT_EQ(curve_bytes(v, B0), curve_bytes(v, A0)) << variant_name(v);
        EXPECT_EQ(curve_bytes(v, B1), curve_bytes(v, A1)) << variant_name(v);
        EXPECT_EQ(curve_bytes(v, B2), curve_bytes(v, A2)) << variant_name(v);
    }
}

// Compares each pair among the 42 curves, 7 in each of 6 variants. Bytes must be equal exactly
// when the placed shapes are, so a wrong row in placements fails as surely as a wrong byte. This
// is what lets the later tests check a shape on a single curve.
TEST(tone_curves, curves_of_one_shape_are_equal_and_curves_of_two_shapes_differ)
{
    struct placed {
        variant v;
        curve_name c;
        shape s;
    };
    std::vector<placed> curves;
    for (const placement& p : placements) {
        for (curve_name c : all_curves) {
            curves.push_back({p.v, c, placed_shape(p, c)});
        }
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        for (std::size_t j = i + 1; j < curves.size(); ++j) {
            const placed& a = curves[i];
            const placed& b = curves[j];
            EXPECT_EQ(curve_bytes(a.v, a.c) == curve_bytes(b.v, b.c), a.s == b.s)
                << variant_name(a.v) << " " << curve_label[a.c] << " (" << shape_label[static_cast<int>(a.s)]
                << ") against " << variant_name(b.v) << " " << curve_label[b.c] << " ("
                << shape_label[static_cast<int>(b.s)] << ")";
        }
    }
}

/* First entry at or above the level. */
std::size_t first_reaching(const std::vector<std::uint8_t>& entries, int level)
{
    // The lambda takes each byte as an int, so it compares as 0 to 255. If no entry reaches the
    // level the result is the number of entries, 1024, which matches none of the expected
    // positions.
    return std::find_if(entries.begin(), entries.end(), [level](int e) { return e >= level; }) -
           entries.begin();
}

TEST(tone_curves, each_shape_climbs_with_its_own_steps_and_reaches_its_levels_where_tuned)
{
    // In a rising curve a step of 2 passes over one level, so max_step and skipped belong
    // together: the shapes with steps of at most 1 skip nothing between 0 and 255. The plateau
    // skips 32 levels, 31 of them within 2..71, and the remaining one is 128.
    struct shape_case {
        shape s;
        int max_step;
        std::size_t skipped;               // levels 0..255 that no entry holds
        std::vector<int> must_skip;        // among them
        std::pair<int, int> skipped_band;  // skipped levels within 2..71 for the plateau
        std::size_t skipped_in_band;
        std::array<std::size_t, 4> reaches;  // first entries at 64, 128, 192 and 255
    };
    const shape_case cases[] = {
        {shape::common, 1, 0, {}, {0, 255}, 0, {94, 250, 550, 1020}},
        {shape::slow_start, 1, 0, {}, {0, 255}, 0, {116, 268, 559, 1020}},
        {shape::plateau, 2, 32, {128}, {2, 71}, 31, {35, 185, 738, 1019}},
        {shape::fast_start, 2, 4, {5, 13, 21, 32}, {0, 255}, 4, {63, 213, 627, 1021}},
    };
    for (const shape_case& sc : cases) {
        SCOPED_TRACE(shape_label[static_cast<int>(sc.s)]);
        const std::vector<std::uint8_t> entries = curve_of_shape(sc.s);
        int steepest = 0;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            // The difference of two bytes is an int, so a fall would be negative and leave
            // steepest alone. Falls are caught by the test that the entries are sorted.
            steepest = std::max(steepest, entries[i] - entries[i - 1]);
        }
        EXPECT_EQ(steepest, sc.max_step);

        // Levels are held as int so that the loop below can run to 255 and stop; a byte counter
        // would wrap to 0 and never end.
        const std::set<int> held(entries.begin(), entries.end());
        std::set<int> skipped;
        for (int level = 0; level <= 255; ++level) {
            if (held.count(level) == 0) {
                skipped.insert(level);
            }
        }
        EXPECT_EQ(skipped.size(), sc.skipped);
        for (int level : sc.must_skip) {
            EXPECT_EQ(skipped.count(level), 1u) << "level " << level;
        }
        // Both ends of the band count as inside. The cast matches the signed type that count_if
        // returns.
        EXPECT_EQ(std::count_if(skipped.begin(), skipped.end(),
                                [&](int level) {
                                    return level >= sc.skipped_band.first && level <= sc.skipped_band.second;
                                }),
                  static_cast<std::ptrdiff_t>(sc.skipped_in_band));

        const int levels[] = {64, 128, 192, 255};
        for (std::size_t k = 0; k < 4; ++k) {
            // A skipped level is still reached, by the next one held: the plateau has no 128, so
            // its entry 185 is the first to stand above it.
            EXPECT_EQ(first_reaching(entries, levels[k]), sc.reaches[k]) << "level " << levels[k];
        }
    }
}

// Each case tests one relation over the entries first to last, both included. Stretches between
// the cases are left open where a curve crosses the common one: for the plateau that is entries
// 312 to 315, for the fast start 328 to 349.
TEST(tone_curves, each_shape_lies_above_or_below_the_common_shape_where_tuned)
{
    enum class side { above, below, not_above, on };
    struct relation_case {
        shape s;
        side where;
        std::size_t first;
        std::size_t last;
    };
    const relation_case cases[] = {
        {shape::slow_start, side::not_above, 0, 1023}, {shape::slow_start, side::on, 956, 1023},
        {shape::plateau, side::above, 2, 311},         {shape::plateau, side::below, 316, 1009},
        {shape::fast_start, side::above, 4, 327},      {shape::fast_start, side::below, 350, 1010},
    };
    const std::vector<std::uint8_t> common = curve_of_shape(shape::common);
    for (const relation_case& rc : cases) {
        const std::vector<std::uint8_t> entries = curve_of_shape(rc.s);
        for (std::size_t i = rc.first; i <= rc.last; ++i) {
            const bool holds = rc.where == side::above       ? entries[i] > common[i]
                               : rc.where == side::below     ? entries[i] < common[i]
                               : rc.where == side::not_above ? entries[i] <= common[i]
                                                             : entries[i] == common[i];
            // ASSERT ends the test at the first entry that breaks the relation, which avoids a
            // message for each of up to 1024 entries. The casts to int print the bytes as numbers,
            // not as characters.
            ASSERT_TRUE(holds) << shape_label[static_cast<int>(rc.s)] << " at entry " << i << ": "
                               << int(entries[i]) << " against " << int(common[i]);
        }
    }

    const std::vector<std::uint8_t> slow = curve_of_shape(shape::slow_start);
    std::size_t below = 0;
    for (std::size_t i = 0; i < ENTRIES; ++i) {
        // The comparison adds 1 or 0. The not_above case would also pass for a curve equal to the
        // common one, so the count pins how far they part: entries 956 to 1023 are equal, and of
        // the 956 before them 735 lie below and 221 are equal.
        below += slow[i] < common[i];
    }
    EXPECT_EQ(below, 735u) << "slow start entries below the common shape";
}

TEST(tone_curves, plateau_holds_146_on_exactly_entries_332_to_375)
{
    const std::vector<std::uint8_t> plateau = curve_of_shape(shape::plateau);
    // Entries 332 to 375 are 44 entries, so the count and the two ends together leave no 146
    // elsewhere in the rising curve. The neighbours at 331 and 376 confirm the edges.
    EXPECT_EQ(std::count(plateau.begin(), plateau.end(), 146), 44);
    EXPECT_EQ(plateau[332], 146);
    EXPECT_EQ(plateau[375], 146);
    EXPECT_LT(plateau[331], 146);
    EXPECT_GT(plateau[376], 146);
}

TEST(tone_curves, two_zero_bytes_stand_where_a_curve_meets_the_next)
{
    // An end byte and the first entry of the following curve.
    for (std::size_t end_byte : {7476u, 8501u, 10584u, 11609u, 12634u}) {
        for (variant v : all_variants) {
            EXPECT_EQ(read_at<std::uint16_t>(copied_block(v), end_byte), 0u)
                << variant_name(v) << " at " << end_byte;
        }
    }
}

TEST(tone_curves, set_a_ends_on_a_pad_byte_and_set_b_ends_where_the_level_sets_begin)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        const auto& block = copied_block(v);
        // 9527 - 2 is 9525, which is A2's start 8502 plus 1023.
        EXPECT_EQ(block[SET_A_PAD - 2], 255) << "last entry of A2";
        EXPECT_EQ(block[SET_A_PAD - 1], 0) << "end byte of A2";
        EXPECT_EQ(block[SET_A_PAD], 0) << "tone_set_a_pad";
        EXPECT_EQ(block[SECTION_END - 2], 255) << "last entry of B3";
        EXPECT_EQ(block[SECTION_END - 1], 0) << "end byte of B3";
        EXPECT_EQ(read_at<std::int32_t>(block, SECTION_END), 90) << "level_sets_param opens the next section";
    }
    // Set B's bounds and quad, one byte behind a 1024-byte stride.
    const auto& block = copied_block(variant::default_variant);
    EXPECT_EQ(read_at<float>(block, SET_B_BOUNDS), 8.892f);
    EXPECT_EQ(read_at<std::int32_t>(block, SET_B_BOUNDS + 8), 351);
    // Comparing the bits as an integer makes the match exact without a decimal literal for the
    // float.
    EXPECT_EQ(read_at<std::uint32_t>(block, SET_B_QUAD), 0x400AAF08u);
    EXPECT_EQ(read_at<std::uint32_t>(block, SET_B_QUAD + 4), 0x3FFC26F6u);
}

TEST(tone_curves, flags_read_as_one_word_tell_fenwo_from_the_others)
{
    for (variant v : all_variants) {
        // 257 is 0x0101, so in fenwo the two low bytes of the word are both 1, while 1 sets the
        // lowest byte alone.
        EXPECT_EQ(read_at<std::uint32_t>(copied_block(v), FLAGS), v == variant::fenwo ? 257u : 1u)
            << variant_name(v);
    }
}

TEST(tone_curves, bounds_and_quads_of_the_two_sets_relate_as_tuned)
{
    struct relation_case {
        variant v;
        bool equal_bounds;       // otherwise set B's bounds lie strictly inside set A's
        bool set_a_floats_rise;  // f0 below f1 in set A's quad
    };
    const relation_case cases[] = {
        {variant::default_variant, false, false},
        {variant::kestrimond, true, false},
        {variant::wendora, true, true},
        {variant::fenwo, true, false},
        {variant::pelta, true, false},
        {variant::dask, true, true},
    };
    for (const relation_case& rc : cases) {
        SCOPED_TRACE(variant_name(rc.v));
        const auto& block = copied_block(rc.v);
        const float a_start = read_at<float>(block, SET_A_BOUNDS),
                    a_end = read_at<float>(block, SET_A_BOUNDS + 4);
        const float b_start = read_at<float>(block, SET_B_BOUNDS),
                    b_end = read_at<float>(block, SET_B_BOUNDS + 4);
        const auto a_int = read_at<std::array<std::int32_t, 2>>(block, SET_A_BOUNDS + 8);
        const auto b_int = read_at<std::array<std::int32_t, 2>>(block, SET_B_BOUNDS + 8);
        EXPECT_LE(a_start, a_end);
        EXPECT_LE(a_int[0], a_int[1]);
        EXPECT_LE(b_start, b_end);
        EXPECT_LE(b_int[0], b_int[1]);
        // Uses <= and so accepts equal bounds as well. The repeats check that follows separates
        // the cases: where equal_bounds is false, at least one of the 16 bytes must differ.
        EXPECT_TRUE(a_start <= b_start && b_end <= a_end && a_int[0] <= b_int[0] && b_int[1] <= a_int[1])
            << "set B's bounds lie within set A's";
        EXPECT_EQ(repeats(rc.v, span_at(SET_A_BOUNDS, 16), SET_B_BOUNDS), rc.equal_bounds);

        const auto a_quad_int = read_at<std::array<std::int32_t, 2>>(block, SET_A_QUAD + 8);
        // The extra parentheses are needed because the comma in the template arguments would
        // otherwise split the macro's arguments.
        EXPECT_EQ(a_quad_int, (read_at<std::array<std::int32_t, 2>>(block, SET_B_QUAD + 8)))
            << "quad integers";
        EXPECT_GE(a_quad_int[0], a_quad_int[1]);
        // Equal floats count as not rising. The last check of the loop lets set B's pair rise in
        // no variant, so wendora and dask differ between their two sets here.
        EXPECT_EQ(read_at<float>(block, SET_A_QUAD) < read_at<float>(block, SET_A_QUAD + 4),
                  rc.set_a_floats_rise);
        EXPECT_GE(read_at<float>(block, SET_B_QUAD), read_at<float>(block, SET_B_QUAD + 4));
    }
}

TEST(tone_curves, variants_differ_only_where_their_tuning_does)
{
    // 32 bytes reach over the bounds and the quad behind them, up to the first curve of the set.
    const byte_span bounds_and_quads[] = {span_at(SET_A_BOUNDS, 32), span_at(SET_B_BOUNDS, 32)};
    // Only the 1024 entries are listed, so B3's end byte must agree between the variants.
    const byte_span b3[] = {span_at(curve_start[B3], ENTRIES)};
    const byte_span flags_and_b3[] = {span_at(FLAGS, 4), span_at(curve_start[B3], ENTRIES)};
    struct difference_case {
        variant a;
        variant b;
        std::vector<byte_span> differing;  // each holds a difference; no byte outside them differs
    };
    const difference_case cases[] = {
        {variant::default_variant,
         variant::pelta,
         {std::begin(bounds_and_quads), std::end(bounds_and_quads)}},
        {variant::kestrimond, variant::pelta, {std::begin(b3), std::end(b3)}},
        {variant::fenwo, variant::pelta, {std::begin(flags_and_b3), std::end(flags_and_b3)}},
    };
    for (const difference_case& dc : cases) {
        SCOPED_TRACE(testing::Message() << variant_name(dc.a) << " against " << variant_name(dc.b));
        const auto& a = copied_block(dc.a);
        const auto& b = copied_block(dc.b);
        for (const byte_span& s : dc.differing) {
            // Without this check a list could name a stretch that does not differ and the test
            // would still pass. The end of a span is exclusive, hence the - 1 in the message.
            EXPECT_FALSE(same_bytes(dc.a, dc.b, s)) << "no difference in " << s.begin << ".." << s.end - 1;
        }
        for (std::size_t offset = SECTION_START; offset < SECTION_END; ++offset) {
            const bool inside =
                std::any_of(dc.differing.begin(), dc.differing.end(),
                            [offset](const byte_span& s) { return offset >= s.begin && offset < s.end; });
            if (!inside) {
                // Covers the rest of the 7244-byte section, including end bytes and padding, and
                // stops the whole test at the first stray byte.
                ASSERT_EQ(a[offset], b[offset]) << "at " << offset;
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
