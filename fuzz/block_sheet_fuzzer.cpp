// Feeds arbitrary blocks (or whole host records) to the tuning-sheet writer:
// the sheet of any block, NaN payloads, negative zeros and counts past their
// tables included, reads back to the same bytes.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/resident_size_watch.h"
#include "tools/inspect/block_source.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_writer.h"

namespace {

void check_input(const std::uint8_t* data, std::size_t size) {
    const std::optional<velsora::tools::tuning_bytes> block =
        velsora::tools::block_in_bytes("input", std::vector<unsigned char>(data, data + size));
    if (!block) return;
    const std::string sheet = velsora::sheets::write_sheet(block->bytes);
    FUZZ_EXPECT(velsora::sheets::read_sheet_text(sheet, "input.yaml") == block->bytes,
                "the block's sheet reads back to other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_input(data, size);
    velsora_fuzz::watch_resident_size();
    return 0;
}
