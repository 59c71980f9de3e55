// SPDX-License-Identifier: Apache-2.0
// The tuning library as the camera stack opens it, and the host record that
// every copy of the bench writes.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform_standin.h"
#include "velsora/velsora.h"

namespace velsora_bench {

/* Loaded with dlopen, its functions resolved by name; unloaded on destruction. */
class tuning_library {
public:
    tuning_library() : handle_(dlopen(VELSORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", VELSORA_LIBRARY_PATH, dlerror());
            std::exit(2);
        }
        get_current_product = resolve<get_current_product_fn>("get_current_product");
        get_current_product_name = resolve<get_current_product_name_fn>("get_current_product_name");
        get_lens_type = resolve<get_lens_type_fn>("get_lens_type");
        load_velsora = resolve<load_velsora_fn>("load_velsora");
    }
    ~tuning_library() { dlclose(handle_); }
    tuning_library(const tuning_library&) = delete;
    tuning_library& operator=(const tuning_library&) = delete;

    get_current_product_fn get_current_product;
    get_current_product_name_fn get_current_product_name;
    get_lens_type_fn get_lens_type;
    load_velsora_fn load_velsora;

private:
    template <class Function>
    Function resolve(const char* name) {
        return reinterpret_cast<Function>(dlsym(handle_, name));
    }

    void* handle_;
};

/* The device the next load identifies. */
inline void set_device(const char* name) {
    platform_set_property("ro.product.device", name);
}

/* A host record of the smallest size, 8-aligned as the host's. */
struct alignas(8) host_record {
    unsigned char bytes[HOST_TUNING_PARAMS_MIN_SIZE];
    host_tuning_params* params() { return reinterpret_cast<host_tuning_params*>(bytes); }
    unsigned char* block() { return bytes + ZSL_BLOCK_OFFSET; }
};

/* The one record every copy writes, so that all meet the same caches and addresses. */
inline host_record shared_record;

}  // namespace velsora_bench
