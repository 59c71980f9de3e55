// SPDX-License-Identifier: Apache-2.0
// Test access to the built tuning library through its exported interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "loader/variant_list.h"
#include "platform/log_hook.h"
#include "tools/lib/scalar_kinds.h"
#include "velsora/velsora.h"

namespace velsora_test {

/* The library, opened with dlopen as the camera stack opens it; closed again on destruction. */
class loaded_library {
public:
    loaded_library();
    ~loaded_library();
    loaded_library(const loaded_library&) = delete;
    loaded_library& operator=(const loaded_library&) = delete;

    /* Whether the library is in the process at all (dlopen with RTLD_NOLOAD). */
    static bool is_resident();

    get_lens_type_fn get_lens_type;
    get_mfg_bootmode_fn get_mfg_bootmode;
    get_current_product_fn get_current_product;
    get_current_product_name_fn get_current_product_name;
    load_velsora_fn load_velsora;
    std::uint32_t* pixhost_orv_callback;

private:
    void* handle_;
};

struct log_line {
    int priority;
    std::string tag;
    std::string text;
    bool operator==(const log_line&) const = default;
};

/* A log line as a failure shows it: its priority, its tag and its text, escaped. */
void PrintTo(const log_line& line, std::ostream* out);

/* Collects what is logged while it lives, at every priority, through liblog's logger hook. */
class log_capture {
public:
    log_capture();
    std::vector<log_line> lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<log_line> lines_;
    velsora::platform::log_hook hook_;
};

/*
 * A host record of the smallest size plus a tail, 8-byte aligned, filled with
 * a canary pattern so that any write outside the block shows.
 */
class host_record {
public:
    static constexpr std::size_t TAIL = 256;
    host_record();
    host_tuning_params* params() { return reinterpret_cast<host_tuning_params*>(bytes_.data()); }
    const unsigned char* block() const { return bytes_.data() + ZSL_BLOCK_OFFSET; }
    std::vector<std::uint8_t> block_bytes() const;
    /* Offsets outside the block whose canary byte changed. */
    std::vector<std::size_t> changed_outside_block() const;
    static unsigned char canary(std::size_t offset);

private:
    alignas(8) std::array<unsigned char, HOST_TUNING_PARAMS_MIN_SIZE + TAIL> bytes_;
};

/*
 * A variant by its name.  The tests that speak of one variant's data name it
 * here; every row of the variant list is a variant, named here or not.  A
 * variant named here that the list no longer holds (its sheet removed) fails
 * the tests that use it, saying so, and nothing else.
 */
struct variant {
    std::string_view name;
    bool operator==(const variant&) const = default;

    static const variant default_variant;
    static const variant kestrimond;
    static const variant wendora;
    static const variant fenwo;
    static const variant pelta;
    static const variant dask;
};
inline constexpr variant variant::default_variant{"default"};
inline constexpr variant variant::kestrimond{"kestrimond"};
inline constexpr variant variant::wendora{"wendora"};
inline constexpr variant variant::fenwo{"fenwo"};
inline constexpr variant variant::pelta{"pelta"};
inline constexpr variant variant::dask{"dask"};

/* Every variant of the list: the named ones the list holds in the order above, the order in which the
   data tests write their groups of variants, then the rest in the order of the list. */
extern const std::vector<variant> all_variants;
const char* variant_name(variant v);
const char* variant_device(variant v);

/* The variants by initials, for tables of cases that name one in every row. */
namespace variant_initials {
inline constexpr variant D = variant::default_variant;
inline constexpr variant K = variant::kestrimond;
inline constexpr variant W = variant::wendora;
inline constexpr variant F = variant::fenwo;
inline constexpr variant P = variant::pelta;
inline constexpr variant DA = variant::dask;
}  // namespace variant_initials

/*
 * The ZSL_BLOCK_SIZE bytes that load_velsora copies for the variant, taken once per
 * process from a fresh load of the library with the variant's device set and
 * compared with the variant's approved block (a mismatch fails the running test).
 */
const std::vector<std::uint8_t>& copied_block(variant v);

/* A value of type T read from the bytes at a block offset. */
template <class T>
T read_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return velsora::tools::load<T>(bytes.data() + offset);
}

}  // namespace velsora_test
