// SPDX-License-Identifier: Apache-2.0
/* What the interface makes the tuning library import, for the floor that
   carries it: a function that nothing calls, which calls every function the
   library imports (the copy imports memcpy), so that the dynamic loader binds
   the same functions, from the same libraries, at every load. The sizes come
   from the caller, so that no call is turned into inline code. */
#include <cstdio>
#include <cstring>

#include "loader/platform_imports.h"

extern "C" __attribute__((visibility("default"))) int velsora_bench_imports(char* text, const char* name,
                                                                            std::size_t size) {
    __system_property_get(name, text);
    __android_log_print(LOG_PRIORITY_DEBUG, name, "%s", text);
    std::FILE* file = std::fopen(name, "r");
    static_cast<void>(std::fread(text, 1, size, file));
    std::fclose(file);
    std::strncpy(text, name, size);
    return std::strncmp(text, name, size) + static_cast<int>(std::strlen(text));
}
