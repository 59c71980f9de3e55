// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary text to the tuning-sheet reader, as a sheet standing beside
// the sheets of the tree (so a base or a table it names can be found).  A text
// is either refused with a sheet_error or read into a block, and a block read
// is written as a sheet again and reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/live_heap_watch.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace {

void check_input(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = VELSORA_SHEETS_DIR "/fuzzed.yaml";
    std::vector<unsigned char> block;
    try {
        block = velsora::sheets::read_sheet_text(text, file);
    } catch (const velsora::sheets::sheet_error&) {
        return;
    }
    if (block.size() != ZSL_BLOCK_SIZE) std::abort();
    if (velsora::sheets::read_sheet_text(velsora::sheets::write_sheet(block), file) != block) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    check_input(data, size);
    return 0;
}
