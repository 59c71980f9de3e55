// SPDX-License-Identifier: Apache-2.0
// The exports' types, written out once more: a host resolves the exports by
// name and trusts these types. The ABI baselines see a function's type only
// where abidw ties its declaration to the symbol; abidw 2.2 leaves
// get_current_product, the one export another file of the library calls,
// untied unless it reads the exported interfaces alone. A changed type stops
// the build here until this list changes with it.
#include <type_traits>

#include "velsora/velsora.h"

static_assert(std::is_same_v<decltype(get_lens_type), std::int32_t()>);
static_assert(std::is_same_v<decltype(get_mfg_bootmode), std::int32_t()>);
static_assert(std::is_same_v<decltype(get_current_product), std::int32_t()>);
static_assert(std::is_same_v<decltype(get_current_product_name), std::int32_t(char*)>);
static_assert(std::is_same_v<decltype(load_velsora), velsora::zsl_tuning_block*(host_tuning_params*)>);
static_assert(std::is_same_v<decltype(pixhost_orv_callback), std::uint32_t>);
