// SPDX-License-Identifier: Apache-2.0
// Public interface of libvelsora_s5k3h2yx_zsl.so for C++ host code: the
// exported functions and their constants (velsora/exports.h, which C hosts
// include alone), and the layout of the tuning block that load_velsora copies
// into the host's record, so a host can read fields in place.
#pragma once

#include "velsora/exports.h"
#include "velsora/layout/zsl_tuning_block.h"

/* Types of the exports, for hosts that resolve them with dlsym. */
using get_lens_type_fn = decltype(&get_lens_type);
using get_mfg_bootmode_fn = decltype(&get_mfg_bootmode);
using get_current_product_fn = decltype(&get_current_product);
using get_current_product_name_fn = decltype(&get_current_product_name);
using load_velsora_fn = decltype(&load_velsora);
