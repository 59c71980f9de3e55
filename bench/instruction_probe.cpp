// SPDX-License-Identifier: Apache-2.0
// Runs one of the measured operations a given number of times, for an
// instruction counter (callgrind, or qemu-arm's trace) to count: the count of
// N runs less the count of none, divided by N, is the same on every run.
//   instruction_probe OPERATION N
// OPERATION: cached-product, cycle, reference-cycle (the bare floor),
// reference-imports-cycle (the floor with the interface's imports), load-DEVICE
// and memcpy-DEVICE (a copy of the block that DEVICE selects), DEVICE one of
// fenwo, dask, unlisted.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/library_layout.h"
#include "bench/load_cycle.h"
#include "bench/tuning_library.h"
#include "platform/log_hook.h"

namespace {

using velsora_bench::shared_record;

void drop_log_line(int, const char*, const char*) {}

/* The device an operation's library identifies. */
const char* device_of(const std::string& operation) {
    if (operation.ends_with("-unlisted")) return "unlisted-device";
    if (operation.ends_with("-dask")) return "dask";
    return "fenwo";
}

/* The operations on a library loaded once, after a first load_velsora. */
bool calls(const std::string& operation, long count) {
    const velsora_bench::tuning_library library;
    const void* copy = library.load_velsora(shared_record.params());
    if (operation == "cached-product") {
        for (long i = 0; i < count; ++i) library.get_current_product();
    } else if (operation.starts_with("load-")) {
        for (long i = 0; i < count; ++i) library.load_velsora(shared_record.params());
    } else if (operation.starts_with("memcpy-")) {
        const void* block = velsora_bench::block_source(library.load_velsora, copy);
        for (long i = 0; i < count; ++i) std::memcpy(shared_record.block(), block, ZSL_BLOCK_SIZE);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    velsora::platform::set_log_receiver(drop_log_line);
    const std::string operation = argc == 3 ? argv[1] : "";
    const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    velsora_bench::set_device(device_of(operation));
    if (operation == "cycle") {
        for (long i = 0; i < count; ++i) velsora_bench::library_cycle(shared_record.params());
    } else if (operation == "reference-cycle" || operation == "reference-imports-cycle") {
        const char* path =
            operation == "reference-cycle" ? VELSORA_REFERENCE_LIBRARY_PATH : VELSORA_REFERENCE_IMPORTS_PATH;
        const unsigned block = velsora_bench::reference_block("fenwo");
        for (long i = 0; i < count; ++i)
            velsora_bench::reference_library_cycle(path, shared_record.params(), block);
    } else if (!calls(operation, count)) {
        std::fprintf(
            stderr,
            "usage: %s "
            "cached-product|cycle|reference-cycle|reference-imports-cycle|load-DEVICE|memcpy-DEVICE N "
            "(DEVICE: fenwo, dask, unlisted)\n",
            argv[0]);
        return 2;
    }
    return 0;
}
