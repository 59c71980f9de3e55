// SPDX-License-Identifier: Apache-2.0
// The built-in tuning blocks against the property table, when the library is
// built: a block that breaks a property stops the build with its name, the
// cells and the property in the first line of the message. The object holds
// no code.
#include "loader/variant_blocks.h"
#include "tuning/properties/block_property_check.h"

namespace {

using namespace velsora::properties;

constexpr failure first = first_failure<velsora::variants::variant_list>;
static_assert(a_tuning_block_breaks_a_property<first.block, first.cells, first.property>::holds);

}  // namespace
