// SPDX-License-Identifier: Apache-2.0
// Where a loaded library lies in memory: its load address and its segments.
#pragma once

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "velsora/velsora.h"

namespace velsora_bench {

/* The load address of the library that holds the address. */
inline std::uintptr_t load_base(const void* inside) {
    Dl_info info{};
    dladdr(inside, &info);
    return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

/* Calls visit(start, file_size, memory_size) for each loaded segment of the library loaded at base. */
template <class Visit>
void for_each_segment(std::uintptr_t base, Visit visit) {
    struct search {
        std::uintptr_t base;
        Visit* visit;
    } wanted{base, &visit};
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) {
            auto* s = static_cast<search*>(data);
            if (object->dlpi_addr != s->base) return 0;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD) {
                    (*s->visit)(object->dlpi_addr + segment.p_vaddr, segment.p_filesz, segment.p_memsz);
                }
            }
            return 1;
        },
        &wanted);
}

/* The page after the library's last segment. */
inline std::uintptr_t segments_end(std::uintptr_t base) {
    std::uintptr_t end = 0;
    for_each_segment(base, [&](std::uintptr_t start, std::size_t, std::size_t memory_size) {
        end = std::max<std::uintptr_t>(end, start + memory_size);
    });
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return (end + page - 1) / page * page;
}

/*
 * Where the library keeps the bytes it copied: found by their value in its
 * segments, so that a plain memcpy can read the very same source. Ends the
 * program when they are not there.
 */
inline const void* find_in_segments(std::uintptr_t base, const void* bytes, std::size_t size) {
    const void* found = nullptr;
    for_each_segment(base, [&](std::uintptr_t start, std::size_t file_size, std::size_t) {
        if (found == nullptr) found = memmem(reinterpret_cast<const void*>(start), file_size, bytes, size);
    });
    if (found == nullptr) {
        std::fprintf(stderr, "cannot find the copied block in the library's segments\n");
        std::exit(2);
    }
    return found;
}

/* Where the library whose load_velsora made the copy keeps the copied block. */
inline const void* block_source(load_velsora_fn load_velsora, const void* copy) {
    return find_in_segments(load_base(reinterpret_cast<void*>(load_velsora)), copy, ZSL_BLOCK_SIZE);
}

}  // namespace velsora_bench
