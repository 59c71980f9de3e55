/*
 * Supplies tuning blocks to the tools from a built library or from a file, both as tuning_bytes: a
 * name, a description for messages, the catalog entry and the bytes. A file does not tell its
 * variant, so its entry is null. Unusable input ends the tool through fail, so a returned block
 * has the full size.
 */
#include "tools/block_source.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/log_hook.h"
#include "platform/platform_standin.h"
#include "tools/tool_common.h"
#include "velsora/velsora.h"

namespace velsora::tools {

namespace {

/* The whole file; any failure to open or read it (a directory among them) ends the tool. */
std::vector<unsigned char> file_bytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) fail("cannot read '" + path + "': " + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. The errno
    // value is saved before fclose, which may overwrite it.
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0) fail("cannot read '" + path + "': " + std::strerror(error));
    return bytes;
}

}  // namespace

// Needs the exact name and gives null for an unknown one, leaving the response to the caller.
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

tuning_bytes library_block(const std::string& library, const catalog_entry& variant) {
    // Must be set before the library is opened and used, since this is what selects the variant.
    platform_set_property("ro.product.device", variant.device);
    // Swallows log lines until the function returns, so loading does not mix them into the tool's
    // output.
    const velsora::platform::log_hook quiet([](int, const char*, const char*) {});
    void* handle = open_library(library);
    // The product is identified once per load, so every variant gets a load of its own.
    std::vector<std::uint64_t> record(HOST_TUNING_PARAMS_MIN_SIZE / sizeof(std::uint64_t) + 1);
    // The record is made of 64-bit words to give it 8-byte alignment; the one extra word covers a
    // size that is not a multiple of eight.
    auto* params = reinterpret_cast<host_tuning_params*>(record.data());
    const auto* block =
        reinterpret_cast<const unsigned char*>(resolve<load_velsora_fn>(handle, "load_velsora")(params));
    // The bytes are copied out while the library is still open and the record alive, as the block
    // pointer may not outlast them.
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
    // The loads run one after another because they share a single device property.
    for (const catalog_entry& entry : variant_catalog()) blocks.push_back(library_block(library, entry));
    return blocks;
}

tuning_bytes file_block(const std::string& path) {
    std::vector<unsigned char> bytes = file_bytes(path);
    // The size alone tells the two accepted kinds apart. From a host record the bytes ahead of the
    // block are dropped, so both kinds return a block that starts at index 0.
    if (bytes.size() == HOST_TUNING_PARAMS_MIN_SIZE) {
        bytes.erase(bytes.begin(), bytes.begin() + ZSL_BLOCK_OFFSET);
        return {path, "file " + path + " (a host record, the block at offset 3400)", nullptr,
                std::move(bytes)};
    }
    if (bytes.size() != ZSL_BLOCK_SIZE) {
        fail("'" + path + "' holds " + std::to_string(bytes.size()) + " bytes; a tuning block is " +
             std::to_string(ZSL_BLOCK_SIZE) + " bytes and a whole host record " +
             std::to_string(HOST_TUNING_PARAMS_MIN_SIZE));
    }
    return {path, "file " + path, nullptr, std::move(bytes)};
}

}  // namespace velsora::tools
