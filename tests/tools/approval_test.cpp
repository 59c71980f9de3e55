// SPDX-License-Identifier: Apache-2.0
// The approved tuning's texts: a block's value text gives back its bytes bit
// for bit, whatever they hold; a faulty text is named by file and line; and the
// relations of small fixtures name what differs where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/approved_tuning.h"
#include "tools/lib/variant_relations.h"
#include "tuning/fields/field_table.h"

namespace {

using velsora::layout::element_kind;
using velsora::layout::field_table;
using velsora::tools::approval_error;
using velsora::tools::approved_text;
using velsora::tools::read_approved_text;

using block = std::vector<unsigned char>;

/* Every float of the block a NaN with a payload, a subnormal, -0 or an infinity in turn. */
block special_floats() {
    // Whatever the loop does not overwrite keeps 0x5a, so only the floats are unusual here.
    block bytes(ZSL_BLOCK_SIZE, 0x5a);
    // NaNs with different signs and payloads are included because a text that just said NaN would
    // lose those bits; -0 compares equal to 0 and would likewise lose its sign under a comparison
    // of values.
    const std::uint32_t floats[] = {0x7fc00001, 0xffa00000, 0x7f800001, 0x00000001, 0x80000000, 0xff800000};
    const std::uint64_t doubles[] = {0x7ff0000000000001, 0xfff8000000000abc, 0x0000000000000001,
                                     0x8000000000000000};
    std::size_t k = 0;
    for (const auto& f : field_table) {
        // The counter runs over the elements of every field, not only the floats, so the pattern
        // follows from the position: a float32 at element 7 gets floats[7 % 6], the second
        // pattern.
        for (std::size_t e = 0; e < f.count; ++e, ++k) {
            unsigned char* at = bytes.data() + f.offset + e * f.type->size;
            // The bits are copied and never pass through a float variable, where a signalling NaN
            // could be made quiet; memcpy also needs no alignment.
            if (f.type->kind == element_kind::float32) std::memcpy(at, &floats[k % std::size(floats)], 4);
            if (f.type->kind == element_kind::float64) std::memcpy(at, &doubles[k % std::size(doubles)], 8);
        }
    }
    return bytes;
}

block random_bytes(unsigned seed) {
    // The standard fixes the sequence of mt19937 for a seed, so a failing block comes back the
    // same on every run and platform.
    std::mt19937 random(seed);
    block bytes(ZSL_BLOCK_SIZE);
    // Each byte is the low eight bits of one 32-bit draw.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

TEST(approved_text, gives_back_any_block_bit_for_bit) {
    // The random blocks differ from byte to byte, so swapped or misplaced values show, which a
    // uniform fill would hide. The uniform blocks add the extremes: with all ones an int32 reads
    // as -1 and a float as a NaN.
    const std::vector<std::pair<const char*, block>> cases = {
        {"random 1", random_bytes(1)},
        {"random 2", random_bytes(2)},
        {"all ones", block(ZSL_BLOCK_SIZE, 0xff)},
        {"all zero", block(ZSL_BLOCK_SIZE, 0)},
        {"special floats", special_floats()},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string text = approved_text(bytes, "fixture");
        // The vectors are compared byte for byte, not as numbers, since a NaN is unequal to itself
        // and would fail even when it is restored exactly.
        EXPECT_EQ(read_approved_text(text, "fixture.txt"), bytes) << name;
    }
}

TEST(approved_text, lists_a_field_a_line_and_long_fields_by_rows) {
    const std::string text = approved_text(block(ZSL_BLOCK_SIZE, 0), "fixture");
    // The leading newline ties the key to the start of a line, so it cannot match the end of a
    // longer name.
    EXPECT_NE(text.find("\nheader_word: 0x00000000\n"), std::string::npos);
    EXPECT_NE(text.find("\nexposure_table.exposure_rows[4]: gain_q8 0, line_count 0\n"), std::string::npos);
    EXPECT_NE(
        text.find("\ncolour_matrix_sets[0].matrix_a.coef: 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0\n"),
        std::string::npos);
    // Long fields are split into rows of 32 values, and this is the second row of the table. Only
    // its first two values are matched.
    EXPECT_NE(text.find("\ntone_curve_sets.tone_set_a_curves[0].tone_entries[32..63]: 0, 0,"),
              std::string::npos);
}

/* The text with the line that starts with `key` replaced (or dropped, for an empty replacement). */
std::string with_line(std::string text, const std::string& key, const std::string& replacement) {
    // The search includes the newline before the key, and adding 1 steps past it to the start of
    // the line. The key must therefore exist and cannot be on the first line.
    const std::size_t at = text.find("\n" + key) + 1;
    // The end lies behind the line's own newline, so an empty replacement removes the line
    // completely, leaves no blank one, and moves each later line up by one.
    const std::size_t end = text.find('\n', at) + 1;
    return text.replace(at, end - at, replacement.empty() ? "" : replacement + "\n");
}

std::size_t line_of(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key) + 1;
    // Counts the newlines before the line and adds 1 to number from 1: a key on the third line has
    // two newlines before it and gives 3.
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
}

TEST(approved_text, names_a_fault_by_file_and_line) {
    const std::string good = approved_text(random_bytes(3), "fixture");
    const std::string rows = "exposure_table.exposure_rows[4]";
    // Expected line numbers are counted in the good text, as the replacements keep the number of
    // lines. With matrix_sets_tail dropped, the next line moves up into its number, so the fault
    // is reported there. An appended line comes one after the last, and a text cut before
    // closing_floats is faulted at its last remaining line, hence the minus 1.
    const struct {
        const char* what;
        std::string text;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"not a number", with_line(good, "header_word:", "header_word: zz"), line_of(good, "header_word:"),
         "header_word: 'zz' as uint32: not a whole number"},
        {"a value short",
         with_line(good, "colour_matrix_sets[0].matrix_a.coef:",
                   "colour_matrix_sets[0].matrix_a.coef: 1, 2, 3, 4, 5, 6, 7, 8"),
         line_of(good, "colour_matrix_sets[0].matrix_a.coef:"),
         "colour_matrix_sets[0].matrix_a.coef: 9 values expected, found 8"},
        {"a member misnamed", with_line(good, rows + ":", rows + ": gain 256, line_count 4"),
         line_of(good, rows + ":"), rows + ": 'gain 256' is not member gain_q8"},
        {"outside the type", with_line(good, rows + ":", rows + ": gain_q8 3000000000, line_count 4"),
         line_of(good, rows + ":"),
         rows + ".gain_q8: '3000000000' as int32: outside the range -2147483648..2147483647"},
        {"bits of the wrong width",
         with_line(good, "chroma_luma_sets.chroma_luma_factor:",
                   "chroma_luma_sets.chroma_luma_factor: !bits 0x7fc0"),
         line_of(good, "chroma_luma_sets.chroma_luma_factor:"),
         "chroma_luma_sets.chroma_luma_factor: '!bits 0x7fc0' as float32: !bits takes the raw bits as 0x and "
         "8 "
         "hex digits"},
        {"a line missing", with_line(good, "matrix_sets_tail:", ""), line_of(good, "matrix_sets_tail:"),
         "matrix_sets_tail expected here, found 'chroma_luma_sets.chroma_luma_bounds'"},
        {"a line too many", good + "header_word: 0x00000000\n",
         static_cast<std::size_t>(std::count(good.begin(), good.end(), '\n')) + 1,
         "the block ends before 'header_word: 0x00000000'"},
        {"cut short", good.substr(0, good.find("\nclosing_floats:") + 1),
         line_of(good, "closing_floats:") - 1, "the text ends before closing_floats"},
    };
    for (const auto& c : cases) {
        try {
            read_approved_text(c.text, "fixture.txt");
            // Reached only when the reading did not throw; without it a fault that goes unnoticed
            // would pass.
            ADD_FAILURE() << c.what << ": read without a fault";
        } catch (const approval_error& e) {
            // The whole message is compared, so a change in its wording, its line number or the
            // file prefix fails here.
            EXPECT_EQ(std::string(e.what()), "fixture.txt:" + std::to_string(c.line) + ": " + c.message)
                << c.what;
        }
    }
}

/* An approved text of today's layout edited as a layout change would leave it, and what the reading by
   field name reports. */
TEST(approved_text, of_an_older_layout_is_read_by_field_name) {
    const block bytes = random_bytes(4);
    const std::string today = approved_text(bytes, "fixture");
    const std::string rows = "exposure_table.exposure_rows[4]";
    // The edits play the layout change backwards: a line dropped from the text stands for a field
    // added to the table since, and an appended line for a field removed since. A renamed member
    // gives two changes, the old name gone and the new one new, reported under the field without
    // the row index.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> changes;
    } cases[] = {
        {"today's layout", today, {}},
        {"a field the text does not have",
         with_line(today, "matrix_sets_tail:", ""),
         {"matrix_sets_tail: new"}},
        {"a field of the text gone",
         today + "misc_params.misc_old_word: 7\n",
         {"misc_params.misc_old_word: gone"}},
        {"fewer values in the text",
         with_line(today,
                   "colour_matrix_sets[0].matrix_a.coef:", "colour_matrix_sets[0].matrix_a.coef: 1.0, 2.0"),
         {"colour_matrix_sets[0].matrix_a.coef: 2 -> 9 values"}},
        {"a member renamed",
         with_line(today, rows + ":", rows + ": gain 256, line_count 4"),
         {"exposure_table.exposure_rows.gain: gone", "exposure_table.exposure_rows.gain_q8: new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const velsora::tools::approved_reading read =
            velsora::tools::read_approved_by_name(c.text, "old.txt");
        EXPECT_EQ(read.layout_changes, c.changes);
        // The bytes are compared only for the unchanged layout; in the other cases the text does
        // not supply every value of today's block.
        if (c.changes.empty()) EXPECT_EQ(read.bytes, bytes);
    }
    // What the text gives is read into today's places; what it lacks is not known.
    const velsora::tools::approved_reading read =
        velsora::tools::read_approved_by_name(with_line(today, "matrix_sets_tail:", ""), "old.txt");
    // find_field's result is dereferenced to an index into field_table, so both names must exist
    // in the table.
    const auto& tail = field_table[*velsora::layout::find_field("matrix_sets_tail")];
    const auto& header = field_table[*velsora::layout::find_field("header_word")];
    // The known flags are indexed by byte offset in the block, like the bytes; the first byte of
    // each field stands for the field here.
    EXPECT_FALSE(read.known[tail.offset]);
    EXPECT_TRUE(read.known[header.offset]);
    EXPECT_EQ(read.bytes[header.offset], bytes[header.offset]);
    // A value that does not read as today's type, and a text of no field, are faults.
    EXPECT_THROW(
        velsora::tools::read_approved_by_name(with_line(today, "header_word:", "header_word: zz"), "old.txt"),
        approval_error);
    // An unknown name alone is not a fault, as the removed field above shows; this text has no
    // line at all that matches a field of today.
    EXPECT_THROW(velsora::tools::read_approved_by_name("# nothing\nnot: a field\n", "old.txt"),
                 approval_error);
}

/* The block with a value written to a member of an exposure row. */
void put_row(block& bytes, std::size_t row, std::string_view member, std::int32_t value) {
    // The address is built from three parts: the start of the field, the row times the record
    // size, and the member's offset in the record. Four bytes are written, so the member has to be
    // a 32-bit integer. A name that matches no member leaves the block as it was.
    const auto& f = field_table[*velsora::layout::find_field("exposure_table.exposure_rows")];
    for (const auto& m : *f.type) {
        if (m.name == member) std::memcpy(bytes.data() + f.offset + row * f.type->size + m.offset, &value, 4);
    }
}

bool has_line(const std::string& text, const std::string& line) {
    // With a newline on both sides the whole line has to match, so a line that merely begins with
    // the expected words does not count. The first line of a text cannot be found this way.
    return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(variant_relations, name_pairs_and_the_values_where_they_differ) {
    const block a(ZSL_BLOCK_SIZE, 0);
    block b = a;
    // Three rows with two members each give 6 differing values, and the single member of row 8
    // makes 7. Each value is 4 bytes wide, hence 7 words, and all belong to the one field
    // exposure_rows.
    for (std::size_t row : {4, 5, 6}) {
        put_row(b, row, "gain_q8", 300);
        put_row(b, row, "line_count", 81);
    }
    put_row(b, 8, "gain_q8", 300);
    // An exact copy of a gives a pair without differences, and makes the pair b / c repeat the
    // counts of a / b.
    const block c = a;
    const velsora::tools::named_block blocks[] = {{"a", a}, {"b", b}, {"c", c}};
    const std::string text = velsora::tools::relations_text(blocks);
    // Only the start of the text is attached to a failure, to keep the output readable.
    SCOPED_TRACE(text.substr(0, 2000));
    EXPECT_TRUE(has_line(text, "a / b: whole block: 7 values of 1 field, 7 words"));
    EXPECT_TRUE(has_line(text, "a / c: whole block: the same"));
    EXPECT_TRUE(has_line(text, "b / c: whole block: 7 values of 1 field, 7 words"));
    EXPECT_TRUE(has_line(text, "a / b: header_word: the same"));
    EXPECT_TRUE(has_line(text, "a / b: exposure_table: 7 values of 1 field, 7 words"));
    EXPECT_TRUE(has_line(text, "a / c: exposure_table: the same"));
    // Neighbouring rows in which every member differs are folded into one range, 4..6; row 8
    // differs in gain_q8 alone, so that member is named.
    EXPECT_TRUE(
        has_line(text, "a / b: exposure_table.exposure_rows[4..6], exposure_table.exposure_rows[8].gain_q8"));
    EXPECT_TRUE(
        has_line(text, "b / c: exposure_table.exposure_rows[4..6], exposure_table.exposure_rows[8].gain_q8"));
}

/* A new variant adds its own lines: the relations of the others stay, line for line and in their order. */
TEST(variant_relations, a_new_variant_leaves_the_lines_of_the_others) {
    const block a(ZSL_BLOCK_SIZE, 0);
    block b = a;
    // b and c depart from a in different rows and members, so none of the three pairs is alike and
    // each has differences to list.
    put_row(b, 3, "gain_q8", 300);
    block c = a;
    put_row(c, 7, "line_count", 9);
    const velsora::tools::named_block two[] = {{"a", a}, {"b", b}};
    const velsora::tools::named_block three[] = {{"a", a}, {"b", b}, {"c", c}};
    const std::string before = velsora::tools::relations_text(two);
    const std::string after = velsora::tools::relations_text(three);
    // The old text must be an exact prefix, so whatever c adds comes after all lines of a and b.
    // This is an ASSERT because the substr below cuts at that length and means nothing otherwise.
    ASSERT_TRUE(after.starts_with(before)) << after.substr(0, 2000);
    const std::string tail = after.substr(before.size());
    const std::vector<std::string_view> added = velsora::tools::relation_lines(tail);
    // Without this check an empty list would pass the loop below without testing a line.
    ASSERT_FALSE(added.empty());
    // A line may speak of c alone or of a pair with c as its second name; a pair that put c first
    // would fail.
    for (std::string_view line : added)
        EXPECT_TRUE(line.starts_with("c: ") || line.find(" / c: ") != std::string_view::npos) << line;
}

TEST(variant_relations, tables_alike_within_a_variant_and_moved_from_another) {
    block a(ZSL_BLOCK_SIZE, 0);
    block b = a;
    const auto& a2 =
        field_table[*velsora::layout::find_field("tone_curve_sets.tone_set_a_curves[2].tone_entries")];
    const auto& b3 =
        field_table[*velsora::layout::find_field("tone_curve_sets.tone_set_b_curves[3].tone_entries")];
    // The same bytes go to a different curve in each block, so the match can be found only by
    // content, not by position. The elements are single bytes, so i serves as the byte offset; the
    // cast wraps at 256, and the 1024 entries hold 0 to 255 four times.
    for (std::size_t i = 0; i < a2.count; ++i)
        a[a2.offset + i] = b[b3.offset + i] = static_cast<unsigned char>(i);
    const velsora::tools::named_block blocks[] = {{"a", a}, {"b", b}};
    const std::string text = velsora::tools::relations_text(blocks);
    SCOPED_TRACE(text.substr(0, 3000));
    // Within b every curve but b3 holds zeros; within a every curve but a2.
    const std::string zeros_of_b =
        "b: alike tables of tone_curve_sets, uint8[1024]: "
        "tone_curve_sets.tone_set_a_curves[0].tone_entries = "
        "tone_curve_sets.tone_set_a_curves[1].tone_entries = "
        "tone_curve_sets.tone_set_a_curves[2].tone_entries = ";
    // Only the beginning of the line is matched, up to the third table, because the list goes on
    // with the other curves that hold zeros.
    EXPECT_NE(text.find("\n" + zeros_of_b), std::string::npos);
    EXPECT_TRUE(
        has_line(text,
                 "a / b: tone_curve_sets.tone_set_b_curves[3].tone_entries of b holds what a holds in "
                 "tone_curve_sets.tone_set_a_curves[2].tone_entries"));
}

}  // namespace
