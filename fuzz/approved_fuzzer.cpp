// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary text to the reader of approved blocks.  A text is either
// refused with an approval_error or read into a block, and a block read is
// written as an approved text again and reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/live_heap_watch.h"
#include "tools/lib/approved_tuning.h"

namespace {

void check_input(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<unsigned char> block;
    try {
        block = velsora::tools::read_approved_text(text, "fuzzed.txt");
    } catch (const velsora::tools::approval_error&) {
        return;
    }
    if (block.size() != ZSL_BLOCK_SIZE) std::abort();
    if (velsora::tools::read_approved_text(velsora::tools::approved_text(block, "fuzzed"), "again.txt") !=
        block)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    check_input(data, size);
    return 0;
}
