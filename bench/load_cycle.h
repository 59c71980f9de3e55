// SPDX-License-Identifier: Apache-2.0
// A camera session's whole use of the library, and the same steps on a
// reference library: dlopen, dlsym of one function, one call of it (a copy of
// the block of the same variant into the host record), dlclose.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "loader/variant_list.h"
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

/* The row of the variant in the variant list, in whose order the reference libraries hold the blocks. */
inline unsigned reference_block(std::string_view variant) {
    unsigned row = 0;
    while (row < std::size(velsora::variants::variant_rows) &&
           velsora::variants::variant_rows[row].name != variant)
        ++row;
    if (row == std::size(velsora::variants::variant_rows)) {
        std::fprintf(stderr, "no block of the reference library is named %.*s\n", int(variant.size()),
                     variant.data());
        std::exit(2);
    }
    return row;
}

/* The cycle of a reference library (the bare floor or the one with the interface's imports), copying the
   block of the variant the cycle's device selects. */
inline void reference_library_cycle(const char* path, host_tuning_params* params, unsigned block) {
    load_call_unload<void* (*)(void*, unsigned)>(path, "velsora_bench_reference_load",
                                                 [params, block](auto load) { load(params, block); });
}

}  // namespace velsora_bench
