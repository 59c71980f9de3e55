// SPDX-License-Identifier: Apache-2.0
// The facts of the approved tuning: every variant's block departs from exactly
// the facts its approved text accepts, an approved text keeps the departures
// of the block it was written from, and a departure nobody accepted is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/approved_blocks.h"
#include "tests/support/velsora_library.h"
#include "tools/lib/approved_tuning.h"
#include "tools/lib/property_check.h"

namespace velsora_test {
namespace {

using velsora::tools::approved_departures;
using velsora::tools::approved_text;
using velsora::tools::read_approved_text;
using velsora::variants::variant_rows;

// Compares what the library loads now with what was approved. The helper returns an
// AssertionResult, so a failing variant explains itself in the output, and EXPECT lets the
// remaining variants run.
TEST(approved_facts, every_variant_departs_only_from_the_facts_its_approved_text_accepts) {
    for (const auto& v : variant_rows)
        EXPECT_TRUE(keeps_approved_facts(v.name, freshly_loaded_block(v.name)));
}

/* A white point of another module, out of the approved points' range. */
std::vector<std::uint8_t> with_warm_white_point(std::vector<std::uint8_t> block) {
    const float point[] = {1.31f, 0.25f};
    // The offset comes from the field table by name, so a moved layout needs no change here;
    // value() throws if no field has that name.
    const auto& field =
        velsora::layout::field_table[velsora::layout::find_field("reference_points[3].point").value()];
    // Overwrites both floats of point 3, eight bytes in host order. The block came in by value, so
    // the caller's copy keeps its old point.
    std::memcpy(block.data() + field.offset, point, sizeof point);
    return block;
}

TEST(approved_facts, an_approved_text_keeps_the_departures_of_its_block) {
    const auto& variant = variant_rows[0];
    const std::vector<std::uint8_t> calibrated = with_warm_white_point(approved_block(variant.name));
    const std::string text = approved_text(calibrated, variant.name);
    // The two values written above belong to one fact, so exactly one name is expected, without
    // the cells.
    EXPECT_EQ(approved_departures(text), std::vector<std::string>{"reference points in range"});
    // The round trip must give back the same bytes: a float printed with too few digits would fail
    // here.
    EXPECT_EQ(read_approved_text(text, "calibrated.txt"), calibrated);
    // The counter-check: the untouched block yields no departure, so the one found above comes
    // from the written point.
    EXPECT_EQ(approved_departures(approved_text(approved_block(variant.name), variant.name)),
              std::vector<std::string>{});
}

TEST(approved_facts, an_approved_text_that_names_no_fact_is_refused) {
    const auto& variant = variant_rows[0];
    const std::string text = approved_text(approved_block(variant.name), variant.name);
    // The first name is close to a fact, "mesh steps are even". The second is a check that does
    // exist, but as a property of the block and not a fact, so no text may accept a departure from
    // it.
    const std::string cases[] = {"departs from: mesh steps are level\n", "departs from: padding is zero\n"};
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        try {
            read_approved_text(text + line, "faulty.txt");
            // Records the failure without throwing, so the next case is still tried.
            ADD_FAILURE() << "read without fault";
        } catch (const velsora::tools::approval_error& e) {
            EXPECT_NE(std::string(e.what()).find("is no fact of the approved tuning"), std::string::npos)
                << e.what();
        }
    }
}

TEST(approved_facts, a_departure_nobody_accepted_is_named) {
    const auto& variant = variant_rows[1];
    // Kept as a value because failure is the wanted outcome here and its message is what gets
    // examined.
    const testing::AssertionResult result =
        keeps_approved_facts(variant.name, with_warm_white_point(approved_block(variant.name)));
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(
        message.find("departs from, not accepted: reference points in range: reference_points[3].point[0]"),
        std::string::npos)
        << message;
    EXPECT_NE(message.find("approve-tuning"), std::string::npos) << message;
}

}  // namespace
}  // namespace velsora_test
