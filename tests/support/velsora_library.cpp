// SPDX-License-Identifier: Apache-2.0
#include "tests/support/velsora_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "tests/support/approved_blocks.h"

namespace velsora_test {

namespace {

// Reaches the tuning library through dlopen and dlsym and supplies what the tests need around a
// load: captured log lines, a canary-filled host record and the ordered list of variants.
// copied_block joins these to the approved texts: it loads a variant's block on first use,
// compares it once and hands out the cached bytes from then on.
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
    // An empty environment value counts as unset.
    return path != nullptr && *path != '\0' ? path : VELSORA_LIBRARY_PATH;
}

}  // namespace

// RTLD_NOW binds undefined functions at once, so a missing one fails here and not at a later call.
// RTLD_LOCAL keeps the exports out of symbol lookup for other libraries, so they are reached
// through the handle.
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

// This gives back one reference only; the library can leave the process once no other handle is
// open. The function pointers must not be used after it.
loaded_library::~loaded_library() {
    dlclose(handle_);
}

bool loaded_library::is_resident() {
    // RTLD_NOLOAD loads nothing, but a handle it returns still counts as a reference. Without the
    // dlclose below, asking would itself keep the library resident.
    void* handle = dlopen(library_path(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

// The hook is the last member of the class, so the mutex and the lines exist before it can call
// back, and they are destroyed after it.
log_capture::log_capture()
    : hook_([this](int priority, const char* tag, const char* text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({priority, tag, text});
      }) {}

void PrintTo(const log_line& line, std::ostream* out) {
    *out << "{" << line.priority << ", " << testing::PrintToString(line.tag) << ", "
         << testing::PrintToString(line.text) << "}";
}

std::vector<log_line> log_capture::lines() const {
    // The copy is made under the lock, so a caller can walk it while logging goes on.
    std::lock_guard lock(mutex_);
    return lines_;
}

host_record::host_record() {
    for (std::size_t offset = 0; offset < bytes_.size(); ++offset) {
        bytes_[offset] = canary(offset);
    }
}

unsigned char host_record::canary(std::size_t offset) {
    // The pattern depends on the offset, so misplaced or shifted bytes show too. Offset 0 gives
    // 0xA5 and offset 1 gives 0xA5 ^ 0x83 = 0x26; the shifted term sets each run of 256 apart, so
    // offset 256 gives 0xA4.
    return static_cast<unsigned char>(0xA5 ^ (offset * 131) ^ (offset >> 8));
}

std::vector<std::uint8_t> host_record::block_bytes() const {
    return {block(), block() + ZSL_BLOCK_SIZE};
}

std::vector<std::size_t> host_record::changed_outside_block() const {
    std::vector<std::size_t> changed;
    for (std::size_t offset = 0; offset < bytes_.size(); ++offset) {
        // The block ends where the smallest record ends, so the tail counts as outside and an
        // overrun shows there.
        const bool in_block = offset >= ZSL_BLOCK_OFFSET && offset < HOST_TUNING_PARAMS_MIN_SIZE;
        if (!in_block && bytes_[offset] != canary(offset)) {
            changed.push_back(offset);
        }
    }
    return changed;
}

namespace {

using velsora::variants::variant_row;
using velsora::variants::variant_rows;

bool listed(variant v) {
    return std::any_of(std::begin(variant_rows), std::end(variant_rows),
                       [&](const variant_row& row) { return row.name == v.name; });
}

std::vector<variant> variants_in_order() {
    const variant named[] = {variant::default_variant, variant::kestrimond, variant::wendora,
                             variant::fenwo,           variant::pelta,      variant::dask};
    std::vector<variant> order;
    for (variant v : named) {
        if (listed(v)) order.push_back(v);
    }
    for (const variant_row& row : variant_rows) {
        // Rows without a constant here are appended in list order, so a new variant joins the
        // tests by itself.
        if (std::find(std::begin(named), std::end(named), variant{row.name}) == std::end(named))
            order.push_back({row.name});
    }
    return order;
}

}  // namespace

const std::vector<variant> all_variants = variants_in_order();

const char* variant_name(variant v) {
    // The names of the variants are string literals, which end in a zero.
    return v.name.data();
}

const char* variant_device(variant v) {
    // The product table's names end in a zero.
    return velsora::variants::device_selecting(v.name).data();
}

const std::vector<std::uint8_t>& copied_block(variant v) {
    if (!listed(v))
        throw std::runtime_error("the variant list holds no " + std::string(v.name) + " (tuning/sheets/" +
                                 std::string(v.name) + ".yaml is gone): this case needs another variant");
    // Map nodes do not move on insertion, so references handed out earlier stay valid as further
    // variants are added.
    static std::map<std::string_view, std::vector<std::uint8_t>> blocks;
    auto found = blocks.find(v.name);
    if (found == blocks.end()) {
        found = blocks.emplace(v.name, freshly_loaded_block(v.name)).first;
        // The block is cached before it is compared, so a mismatch fails the test that asks first;
        // later callers get the same bytes without a second comparison.
        EXPECT_TRUE(matches_approved_block(v.name, found->second));
    }
    return found->second;
}

}  // namespace velsora_test
