// Runs one of the measured operations a given number of times, for callgrind
// to count its instructions: the count of N runs less the count of none,
// divided by N, is the same on every run.
//   instruction_probe OPERATION N
// OPERATION: cached-product, load, memcpy, load-unlisted, cycle, empty-cycle.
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

/* The operations on a library loaded once, after a first load_velsora. */
bool calls(const std::string& operation, long count) {
    const velsora_bench::tuning_library library;
    const void* copy = library.load_velsora(shared_record.params());
    if (operation == "cached-product") {
        for (long i = 0; i < count; ++i) library.get_current_product();
    } else if (operation == "load" || operation == "load-unlisted") {
        for (long i = 0; i < count; ++i) library.load_velsora(shared_record.params());
    } else if (operation == "memcpy") {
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
    velsora_bench::set_device(operation == "load-unlisted" ? "unlisted-device" : "fenwo");
    if (operation == "cycle") {
        for (long i = 0; i < count; ++i) velsora_bench::library_cycle(shared_record.params());
    } else if (operation == "empty-cycle") {
        for (long i = 0; i < count; ++i) velsora_bench::empty_library_cycle();
    } else if (!calls(operation, count)) {
        std::fprintf(stderr, "usage: %s cached-product|load|memcpy|load-unlisted|cycle|empty-cycle N\n",
                     argv[0]);
        return 2;
    }
    return 0;
}
