// SPDX-License-Identifier: Apache-2.0
#include "tools/inspect/block_source.h"

#include <cstdint>

#include "platform/log_hook.h"
#include "platform/platform_standin.h"
#include "tools/lib/input_file.h"
#include "tools/lib/tool_error.h"
#include "tools/lib/tuning_library.h"
#include "velsora/velsora.h"

namespace velsora::tools {

// Supplies tuning blocks as tuning_bytes, either by loading the library once per catalogued
// variant with that variant's device set, or by cutting the block out of a file. Library blocks
// point to their catalogue entry; file blocks carry null there and are recognised by size alone.
const catalog_entry* variant_named(const std::string& name) {
    for (const catalog_entry& entry : variant_catalog()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

std::string variant_names() {
    std::string names;
    for (const catalog_entry& entry : variant_catalog()) {
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

// Sets the property before the load and leaves it unset afterwards, whatever it held before.
tuning_bytes library_block(const std::string& library, const catalog_entry& variant) {
    platform_set_property("ro.product.device", variant.device);
    // Swallows the library's log lines until this function returns, so they do not mix with the
    // tool's output.
    const velsora::platform::log_hook quiet([](int, const char*, const char*) {});
    void* handle = open_library(library);
    // The product is identified once per load, so every variant gets a load of its own.
    std::vector<std::uint64_t> record(HOST_TUNING_PARAMS_MIN_SIZE / sizeof(std::uint64_t) + 1);
    auto* params = reinterpret_cast<host_tuning_params*>(record.data());
    const auto* block =
        reinterpret_cast<const unsigned char*>(resolve<load_velsora_fn>(handle, "load_velsora")(params));
    // Copies the block out of the local record, which is gone after the return.
    tuning_bytes loaded{variant.name,
                        std::string("the ") + variant.name + " variant of " + library +
                            " (ro.product.device=" + variant.device + ")",
                        &variant, std::vector<unsigned char>(block, block + ZSL_BLOCK_SIZE)};
    dlclose(handle);
    platform_unset_property("ro.product.device");
    return loaded;
}

std::vector<tuning_bytes> library_blocks(const std::string& library) {
    std::vector<tuning_bytes> blocks;
    for (const catalog_entry& entry : variant_catalog()) blocks.push_back(library_block(library, entry));
    return blocks;
}

std::optional<tuning_bytes> block_in_bytes(const std::string& path, std::vector<unsigned char> bytes) {
    // A whole record of 42368 bytes loses its first 3400, which leaves the 38968 of the block.
    if (bytes.size() == HOST_TUNING_PARAMS_MIN_SIZE) {
        bytes.erase(bytes.begin(), bytes.begin() + ZSL_BLOCK_OFFSET);
        return tuning_bytes{path, "file " + path + " (a host record, the block at offset 3400)", nullptr,
                            std::move(bytes)};
    }
    if (bytes.size() != ZSL_BLOCK_SIZE) return std::nullopt;
    return tuning_bytes{path, "file " + path, nullptr, std::move(bytes)};
}

tuning_bytes file_block(const std::string& path) {
    // The limit is the larger of the two accepted sizes.
    const std::string read = read_regular_file(path, HOST_TUNING_PARAMS_MIN_SIZE);
    std::vector<unsigned char> bytes(read.begin(), read.end());
    // Taken before the move, as the error message needs it after bytes has been given away.
    const std::size_t size = bytes.size();
    std::optional<tuning_bytes> block = block_in_bytes(path, std::move(bytes));
    if (!block) {
        throw tool_error("'" + path + "' holds " + std::to_string(size) + " bytes; a tuning block is " +
                         std::to_string(ZSL_BLOCK_SIZE) + " bytes and a whole host record " +
                         std::to_string(HOST_TUNING_PARAMS_MIN_SIZE));
    }
    return std::move(*block);
}

}  // namespace velsora::tools
