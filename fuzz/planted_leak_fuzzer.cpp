// SPDX-License-Identifier: Apache-2.0
// The proof of the live-heap watch: every input allocates and frees blocks of
// sizes it picks, up to 64 kB (churn, which the watch must let pass), and
// with VELSORA_PLANTED_LEAK=BYTES each input also keeps a block of BYTES in a
// list that is never emptied: reachable, so the leak checker at the end of the
// run sees nothing, while the watch must stop the run.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/live_heap_watch.h"

namespace {

std::size_t planted_bytes() {
    const char* bytes = std::getenv("VELSORA_PLANTED_LEAK");
    return bytes == nullptr ? 0 : std::strtoul(bytes, nullptr, 10);
}

std::vector<std::unique_ptr<char[]>> kept;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    static const std::size_t leak = planted_bytes();
    std::vector<std::unique_ptr<char[]>> churn;
    for (std::size_t i = 0; i + 1 < size && churn.size() < 16; i += 2)
        churn.push_back(std::make_unique<char[]>(1 + (data[i] | data[i + 1] << 8)));
    if (leak != 0) kept.push_back(std::make_unique<char[]>(leak));
    return 0;
}
