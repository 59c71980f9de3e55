// SPDX-License-Identifier: Apache-2.0
// A camera session's whole use of the library, and the same steps on the
// empty library: dlopen, dlsym of one function, one call of it (a copy of its
// own block into the host record), dlclose.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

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

inline void empty_library_cycle(host_tuning_params* params) {
    load_call_unload<void* (*)(void*)>(VELSORA_EMPTY_LIBRARY_PATH, "velsora_bench_empty_load",
                                       [params](auto load) { load(params); });
}

}  // namespace velsora_bench
