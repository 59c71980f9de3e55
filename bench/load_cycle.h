// SPDX-License-Identifier: Apache-2.0
// A camera session's whole use of the library, and the same steps on the
// reference library: dlopen, dlsym of one function, one call of it (a copy of
// the block of the same variant into the host record), dlclose.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "tuning/blocks/blocks.h"
#include "velsora/velsora.h"

namespace velsora_bench {

template <class Function, class Call>
void load_call_unload(const char* path, const char* name, Call call) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        std::exit(2);
    }
    call(reinterpret_cast<Function>(dlsym(handle, name)));
    dlclose(handle);
}

inline void library_cycle(host_tuning_params* params) {
    load_call_unload<load_velsora_fn>(VELSORA_LIBRARY_PATH, "load_velsora",
                                      [params](load_velsora_fn load) { load(params); });
}

/* The place among the blocks of tuning/blocks/blocks.h of the variant's block, which the reference
   library holds in that order. */
inline unsigned reference_block(std::string_view variant) {
    unsigned place = 0;
    while (place < std::size(velsora::blocks::block_names) && velsora::blocks::block_names[place] != variant)
        ++place;
    if (place == std::size(velsora::blocks::block_names)) {
        std::fprintf(stderr, "no block of the reference library is named %.*s\n", int(variant.size()),
                     variant.data());
        std::exit(2);
    }
    return place;
}

/* The cycle of the reference library, copying the block of the variant the cycle's device selects. */
inline void reference_library_cycle(host_tuning_params* params, unsigned block) {
    load_call_unload<void* (*)(void*, unsigned)>(VELSORA_REFERENCE_LIBRARY_PATH,
                                                 "velsora_bench_reference_load",
                                                 [params, block](auto load) { load(params, block); });
}

}  // namespace velsora_bench
