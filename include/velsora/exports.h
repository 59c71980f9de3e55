// SPDX-License-Identifier: Apache-2.0
/*
 * The exported functions of libvelsora_s5k3h2yx_zsl.so and their constants,
 * for hosts in C (C99 and later) and C++.  A C host sees the tuning block as
 * an incomplete type and reads it as bytes; velsora/velsora.h adds the layout
 * for C++ hosts, which read its fields in place.
 *
 * Each constant is declared once for each language: a C++ constant of its
 * exact type, a C enumerator usable in array sizes.  The install test's C
 * host prints the C ones against the C++ ones' baseline.
 */
#ifndef VELSORA_EXPORTS_H
#define VELSORA_EXPORTS_H

#include <stddef.h>
#include <stdint.h>
#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#endif

#define VELSORA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus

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

/* Size of one tuning block and its place in the host's parameter record. */
inline constexpr std::size_t ZSL_BLOCK_SIZE = 38968;
inline constexpr std::size_t ZSL_BLOCK_OFFSET = 3400;
/* The smallest host record that holds the block. */
inline constexpr std::size_t HOST_TUNING_PARAMS_MIN_SIZE = ZSL_BLOCK_OFFSET + ZSL_BLOCK_SIZE;

namespace velsora {
struct zsl_tuning_block;
}  // namespace velsora
typedef velsora::zsl_tuning_block velsora_tuning_block;

#else

/* The constants above, as C enumerators. */
enum {
    PRODUCT_KESTRIMOND = 16,
    PRODUCT_FENWO = 17,
    PRODUCT_WENDORA = 21,
    PRODUCT_PELTA = 24,
    PRODUCT_DASK = 25,
    PRODUCT_COUNT = 26,
    PRODUCT_NONE = 26,
    LENS_TYPE_1 = 1,
    LENS_TYPE_2 = 2,
    PRODUCT_NAME_SIZE = 30,
    ZSL_BLOCK_SIZE = 38968,
    ZSL_BLOCK_OFFSET = 3400,
    HOST_TUNING_PARAMS_MIN_SIZE = ZSL_BLOCK_OFFSET + ZSL_BLOCK_SIZE
};

/* The tuning block: its layout is C++ (velsora/velsora.h). */
typedef struct zsl_tuning_block velsora_tuning_block;

#endif

/* The host's parameter record; the library knows only where the block goes. */
struct host_tuning_params;

#ifdef __cplusplus
extern "C" {
#endif

/* Lens type from the lens-info file, read once per load: LENS_TYPE_1 or LENS_TYPE_2. */
VELSORA_EXPORT int32_t get_lens_type(void);

/* 1 when the phone booted in factory mode ("factory2"), else 0. */
VELSORA_EXPORT int32_t get_mfg_bootmode(void);

/* Product id 0..25, or PRODUCT_NONE; cached after the first identification. */
VELSORA_EXPORT int32_t get_current_product(void);

/*
 * Copies the device name into name_out (at least PRODUCT_NAME_SIZE bytes,
 * zero-padded) and returns its length; returns 0 and writes nothing when the
 * device is not a known product.
 */
VELSORA_EXPORT int32_t get_current_product_name(char* name_out);

/*
 * Copies the product's tuning block to ZSL_BLOCK_OFFSET in the record
 * (at least HOST_TUNING_PARAMS_MIN_SIZE bytes, 8-byte aligned) and returns
 * the address of the copy.
 */
VELSORA_EXPORT velsora_tuning_block* load_velsora(struct host_tuning_params* params);

/* Four bytes for the host's own use; zero at load, never touched by the library. */
VELSORA_EXPORT extern uint32_t pixhost_orv_callback;

#ifdef __cplusplus
}
#endif

#endif /* VELSORA_EXPORTS_H */
