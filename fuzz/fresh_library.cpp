// SPDX-License-Identifier: Apache-2.0
#include "fuzz/fresh_library.h"

#include <link.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace velsora_fuzz {

namespace {

// The segment holds the sanitizer's red zones around the library's globals,
// which a checked copy would report: these copies go byte by byte, unchecked.
[[clang::no_sanitize("address")]] void copy_unchecked(volatile unsigned char* to,
                                                      const volatile unsigned char* from, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
}

/* A writable stretch of the library and the bytes it held after the load. */
struct saved_range {
    unsigned char* start;
    std::vector<unsigned char> bytes;
};

struct segment_search {
    std::uintptr_t inside;
    std::vector<saved_range> ranges;
};

bool contains(const dl_phdr_info& object, std::uintptr_t address) {
    for (int i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[i];
        const std::uintptr_t start = object.dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) return true;
    }
    return false;
}

// The writable load segments of the object that holds search->inside, without
// their front that the loader protects after relocation.
int save_writable_segments(dl_phdr_info* object, std::size_t, void* data) {
    auto* search = static_cast<segment_search*>(data);
    if (!contains(*object, search->inside)) return 0;
    std::uintptr_t relro_end = 0;
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[i];
        if (segment.p_type == PT_GNU_RELRO) relro_end = object->dlpi_addr + segment.p_vaddr + segment.p_memsz;
    }
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) continue;
        const std::uintptr_t start = std::max<std::uintptr_t>(object->dlpi_addr + segment.p_vaddr, relro_end);
        const std::uintptr_t end = object->dlpi_addr + segment.p_vaddr + segment.p_memsz;
        if (start >= end) continue;
        search->ranges.push_back(
            {reinterpret_cast<unsigned char*>(start), std::vector<unsigned char>(end - start)});
        saved_range& range = search->ranges.back();
        copy_unchecked(range.bytes.data(), range.start, range.bytes.size());
    }
    return 1;
}

struct snapshot {
    velsora_test::loaded_library library;
    std::vector<saved_range> writable;

    snapshot() {
        segment_search search{reinterpret_cast<std::uintptr_t>(library.load_velsora), {}};
        dl_iterate_phdr(save_writable_segments, &search);
        writable = std::move(search.ranges);
        FUZZ_EXPECT(!writable.empty(), "no writable segment found in the tuning library");
    }
};

}  // namespace

const velsora_test::loaded_library& fresh_library() {
    static snapshot loaded;
    for (const saved_range& range : loaded.writable) {
        copy_unchecked(range.start, range.bytes.data(), range.bytes.size());
    }
    return loaded.library;
}

}  // namespace velsora_fuzz
