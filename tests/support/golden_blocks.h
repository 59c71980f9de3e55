// The golden files: tests/golden/VARIANT.bin holds the 38968 bytes that
// load_velsora copies for the variant.  They change only on purpose, together
// with the tuning sheets (build target update-golden-blocks), and every block
// the tests load is compared with its file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/block_values.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {

/* Where a kept file of the tests lies, from its path in the tree. */
std::filesystem::path kept_file(const std::string& tree_path);

/* The variant's golden file by its path in the tree, "tests/golden/fenwo.bin". */
std::string golden_block_path(variant v);

/* The variant's golden file; throws std::runtime_error when it cannot be read or is not one block. */
std::vector<std::uint8_t> golden_block(variant v);

/*
 * The block load_velsora copies for the variant, from a load of the library
 * with the variant's device set, into a record filled with a canary pattern:
 * bytes the copy leaves out hold the canary.
 */
std::vector<std::uint8_t> freshly_loaded_block(variant v);

/* Differing values a mismatch names at most; the rest it counts (a wholly different block has thousands). */
inline constexpr std::size_t NAMED_VALUES = 40;

/* Success when the bytes are the variant's golden file; otherwise a message
   naming each differing value with its field, the expected and the found value. */
testing::AssertionResult matches_golden_block(variant v, block_view found);

}  // namespace velsora_test
