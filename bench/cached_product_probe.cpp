// Calls the cached get_current_product a known number of times, for
// callgrind to count the instructions of one call.
#include <dlfcn.h>

#include <cstdio>

#include "platform/platform_standin.h"
#include "velsora/velsora.h"

int main()
{
    platform_set_property("ro.product.device", "fenwo");
    void* handle = dlopen(VELSORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return 2;
    auto get_current_product = reinterpret_cast<get_current_product_fn>(dlsym(handle, "get_current_product"));
    get_current_product();
    std::int32_t sum = 0;
    for (int i = 0; i < VELSORA_PROBE_CALLS; ++i) sum += get_current_product();
    std::printf("%d\n", static_cast<int>(sum));
    return 0;
}
