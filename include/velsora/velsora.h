// SPDX-License-Identifier: Apache-2.0
// Public interface of libvelsora_s5k3h2yx_zsl.so for host code: the exported
// functions, their constants, and the layout of the tuning block that
// load_velsora copies into the host's record, so a host can read fields in
// place.
#pragma once

#include <cstdint>

#include "velsora/layout/zsl_tuning_block.h"

#define VELSORA_EXPORT __attribute__((visibility("default")))

/* Product ids: the row of the device name in the product table, 0..25. */
inline constexpr std::int32_t PRODUCT_KESTRIMOND = 16;
inline constexpr std::int32_t PRODUCT_FENWO = 17;
inline constexpr std::int32_t PRODUCT_WENDORA = 21;
inline constexpr std::int32_t PRODUCT_PELTA = 24;
inline constexpr std::int32_t PRODUCT_DASK = 25;
inline constexpr std::int32_t PRODUCT_COUNT = 26;
/* The product is not identified. */
inline constexpr std::int32_t PRODUCT_NONE = 26;

/* What get_lens_type answers. */
inline constexpr std::int32_t LENS_TYPE_1 = 1;
inline constexpr std::int32_t LENS_TYPE_2 = 2;

/* get_current_product_name writes exactly this many bytes on a match. */
inline constexpr std::size_t PRODUCT_NAME_SIZE = 30;

/* The host's parameter record; the library knows only where the block goes. */
struct host_tuning_params;

extern "C" {

/* Lens type from the lens-info file, read once per load: LENS_TYPE_1 or LENS_TYPE_2. */
VELSORA_EXPORT std::int32_t get_lens_type(void);

/* 1 when the phone booted in factory mode ("factory2"), else 0. */
VELSORA_EXPORT std::int32_t get_mfg_bootmode(void);

/* Product id 0..25, or PRODUCT_NONE; cached after the first identification. */
VELSORA_EXPORT std::int32_t get_current_product(void);

/*
 * Copies the device name into name_out (at least PRODUCT_NAME_SIZE bytes,
 * zero-padded) and returns its length; returns 0 and writes nothing when the
 * device is not a known product.
 */
VELSORA_EXPORT std::int32_t get_current_product_name(char* name_out);

/*
 * Copies the product's tuning block to ZSL_BLOCK_OFFSET in the record
 * (at least HOST_TUNING_PARAMS_MIN_SIZE bytes, 8-byte aligned) and returns
 * the address of the copy.
 */
VELSORA_EXPORT velsora::zsl_tuning_block* load_velsora(host_tuning_params* params);

/* Four bytes for the host's own use; zero at load, never touched by the library. */
VELSORA_EXPORT extern std::uint32_t pixhost_orv_callback;
}

/* Types of the exports, for hosts that resolve them with dlsym. */
using get_lens_type_fn = decltype(&get_lens_type);
using get_mfg_bootmode_fn = decltype(&get_mfg_bootmode);
using get_current_product_fn = decltype(&get_current_product);
using get_current_product_name_fn = decltype(&get_current_product_name);
using load_velsora_fn = decltype(&load_velsora);
