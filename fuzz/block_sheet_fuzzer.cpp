// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary blocks (or whole host records) to the tuning-sheet writer:
// the sheet of any block, NaN payloads, negative zeros and counts past their
// tables included, reads back to the same bytes, and so does its sheet on its
// nearest variant (whole fields, or a table's rows one by one) read over the
// tree's sheet of that variant.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/inspect_variants.h"
#include "fuzz/live_heap_watch.h"
#include "tools/inspect/block_source.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace {

void check_input(const std::uint8_t* data, std::size_t size) {
    const std::optional<velsora::tools::tuning_bytes> block =
        velsora::tools::block_in_bytes("input", std::vector<unsigned char>(data, data + size));
    if (!block) return;
    const std::string sheet = velsora::sheets::write_sheet(block->bytes);
    FUZZ_EXPECT(velsora::sheets::read_sheet_text(sheet, "input.yaml") == block->bytes,
                "the block's sheet reads back to other bytes");
    const velsora::tools::tuning_bytes& nearest = velsora_fuzz::nearest_variant(block->bytes);
    const velsora::sheets::sheet_base base{nearest.label, nearest.bytes};
    const std::string short_sheet = velsora::sheets::write_sheet(block->bytes, &base);
    FUZZ_EXPECT(
        velsora::sheets::read_sheet_text(short_sheet, VELSORA_SHEETS_DIR "/capture.yaml") == block->bytes,
        "the block's sheet on %s reads back to other bytes", nearest.label.c_str());
}

}  // namespace

/* Inputs up to a whole host record: the largest size read as a block. */
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velsora_fuzz::default_max_len(argc, argv, HOST_TUNING_PARAMS_MIN_SIZE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    check_input(data, size);
    return 0;
}
