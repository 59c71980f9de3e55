// SPDX-License-Identifier: Apache-2.0
#include "tests/support/velsora_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "loader/variant_blocks.h"
#include "tests/support/approved_blocks.h"

namespace velsora_test {

namespace {

template <class T>
T resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("missing export ") + name);
    }
    return reinterpret_cast<T>(symbol);
}

/* The built library, or the one VELSORA_TEST_LIBRARY names (the library of a scratch tree). */
const char* library_path() {
    const char* path = std::getenv("VELSORA_TEST_LIBRARY");
    return path != nullptr && *path != '\0' ? path : VELSORA_LIBRARY_PATH;
}

}  // namespace

loaded_library::loaded_library() : handle_(dlopen(library_path(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        throw std::runtime_error(std::string("cannot load the tuning library: ") + dlerror());
    }
    get_lens_type = resolve<get_lens_type_fn>(handle_, "get_lens_type");
    get_mfg_bootmode = resolve<get_mfg_bootmode_fn>(handle_, "get_mfg_bootmode");
    get_current_product = resolve<get_current_product_fn>(handle_, "get_current_product");
    get_current_product_name = resolve<get_current_product_name_fn>(handle_, "get_current_product_name");
    load_velsora = resolve<load_velsora_fn>(handle_, "load_velsora");
    pixhost_orv_callback = resolve<std::uint32_t*>(handle_, "pixhost_orv_callback");
}

loaded_library::~loaded_library() {
    dlclose(handle_);
}

bool loaded_library::is_resident() {
    void* handle = dlopen(library_path(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

log_capture::log_capture()
    : hook_([this](int priority, const char* tag, const char* text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({priority, tag, text});
      }) {}

std::vector<log_line> log_capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

host_record::host_record() {
    for (std::size_t offset = 0; offset < bytes_.size(); ++offset) {
        bytes_[offset] = canary(offset);
    }
}

unsigned char host_record::canary(std::size_t offset) {
    return static_cast<unsigned char>(0xA5 ^ (offset * 131) ^ (offset >> 8));
}

std::vector<std::uint8_t> host_record::block_bytes() const {
    return {block(), block() + ZSL_BLOCK_SIZE};
}

std::vector<std::size_t> host_record::changed_outside_block() const {
    std::vector<std::size_t> changed;
    for (std::size_t offset = 0; offset < bytes_.size(); ++offset) {
        const bool in_block = offset >= ZSL_BLOCK_OFFSET && offset < HOST_TUNING_PARAMS_MIN_SIZE;
        if (!in_block && bytes_[offset] != canary(offset)) {
            changed.push_back(offset);
        }
    }
    return changed;
}

namespace {

using velsora::variants::variant_count;
using velsora::variants::variant_list;

constexpr variant named_variants[] = {variant::default_variant, variant::kestrimond, variant::wendora,
                                      variant::fenwo,           variant::pelta,      variant::dask};

constexpr std::array<variant, variant_count> variants_in_order = [] {
    std::array<variant, variant_count> order{};
    std::size_t next = 0;
    for (variant v : named_variants) order[next++] = v;
    for (std::size_t row = 0; row < variant_count; ++row) {
        const variant v{row};
        if (std::find(std::begin(named_variants), std::end(named_variants), v) == std::end(named_variants)) {
            order[next++] = v;
        }
    }
    return order;
}();

}  // namespace

const std::array<variant, variant_count> all_variants = variants_in_order;

const char* variant_name(variant v) {
    // The names of the variant list are string literals, which end in a zero.
    return variant_list[static_cast<std::size_t>(v)].name.data();
}

const char* variant_device(variant v) {
    // The product table's names end in a zero.
    return velsora::variants::device_selecting(variant_list[static_cast<std::size_t>(v)]).data();
}

const std::vector<std::uint8_t>& copied_block(const velsora::variants::variant_info& v) {
    static std::map<std::string_view, std::vector<std::uint8_t>> blocks;
    auto found = blocks.find(v.name);
    if (found == blocks.end()) {
        found = blocks.emplace(v.name, freshly_loaded_block(v)).first;
        EXPECT_TRUE(matches_approved_block(v.name, found->second));
    }
    return found->second;
}

const std::vector<std::uint8_t>& copied_block(variant v) {
    return copied_block(variant_list[static_cast<std::size_t>(v)]);
}

}  // namespace velsora_test
