// SPDX-License-Identifier: Apache-2.0
// How the variants of the library relate (tools/lib/variant_relations.h) is
// what tuning/approved/relations.txt approves, line by line; a line that
// moved is named as approved and as found.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/approved_blocks.h"
#include "tests/support/velsora_library.h"
#include "tools/lib/approved_tuning.h"
#include "tools/lib/variant_relations.h"

namespace velsora_test {
namespace {

using velsora::tools::relation_lines;

/* Success when the texts hold the same relations; otherwise the lines each holds alone. */
testing::AssertionResult same_relations(std::string_view approved, std::string_view found) {
    const std::vector<std::string_view> was = relation_lines(approved);
    const std::vector<std::string_view> now = relation_lines(found);
    if (was == now) return testing::AssertionSuccess();
    const std::set<std::string_view> was_set(was.begin(), was.end());
    const std::set<std::string_view> now_set(now.begin(), now.end());
    std::string message =
        "the relations of the library's variants differ from tuning/approved/relations.txt:\n";
    for (std::string_view line : was) {
        if (!now_set.contains(line)) message += "  approved: " + std::string(line) + "\n";
    }
    for (std::string_view line : now) {
        if (!was_set.contains(line)) message += "  found:    " + std::string(line) + "\n";
    }
    return testing::AssertionFailure()
           << message << "a change of the tuning on purpose is approved with the build target approve-tuning";
}

TEST(approved_relations, are_those_of_the_blocks_the_library_copies) {
    std::vector<velsora::tools::named_block> blocks;
    for (const auto& v : velsora::variants::variant_rows)
        blocks.push_back({v.name, copied_block(variant{v.name})});
    const std::string approved =
        velsora::tools::read_text_file(tree_file(velsora::tools::approved_relations_path("").string()));
    EXPECT_TRUE(same_relations(approved, velsora::tools::relations_text(blocks)));
}

}  // namespace
}  // namespace velsora_test
