// SPDX-License-Identifier: Apache-2.0
// The approved tuning (tuning/approved/): the value text of every variant's
// block, which load_velsora must copy exactly, and the relations between the
// variants.  They change only on purpose, together with the tuning sheets
// (build target approve-tuning).  The tree they are read from is the source
// tree, or the one that VELSORA_TEST_TREE names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/block_values.h"

namespace velsora_test {

/* A file of the tree by its path in the tree. */
std::filesystem::path tree_file(const std::string& tree_path);

/* The variant's approved block by its path in the tree, "tuning/approved/fenwo.txt". */
std::string approved_block_path(std::string_view variant);

/* The bytes of the variant's approved block; throws velsora::tools::approval_error when the text is faulty.
 */
std::vector<std::uint8_t> approved_block(std::string_view variant);

/*
 * The block load_velsora copies for the variant, from a load of the library
 * with a device set that selects it, into a record filled with a canary
 * pattern: bytes the copy leaves out hold the canary.
 */
std::vector<std::uint8_t> freshly_loaded_block(std::string_view variant);

/* Differing values a mismatch names at most; the rest it counts (a wholly different block has thousands). */
inline constexpr std::size_t NAMED_VALUES = 40;

/* Success when the bytes are those of the variant's approved block; otherwise a
   message naming each differing value with its field, the approved and the found value. */
testing::AssertionResult matches_approved_block(std::string_view variant, block_view found);

/* Success when the block departs from exactly the facts of the approved tuning that the variant's approved
   text accepts; otherwise a message naming each fact departed from unaccepted, or accepted but held. */
testing::AssertionResult keeps_approved_facts(std::string_view variant, block_view found);

}  // namespace velsora_test
