// Feeds arbitrary bytes to velsora-inspect's reading of blocks: a block or a
// whole host record goes through show, diff, identify, json and sheet as the
// commands render them, every name diff prints selects its own cell, and the
// sheet reads back to the same bytes: the whole one, and the one on the nearest
// variant over the tree's sheet of that variant.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/inspect/inspect_command.h"
#include "tools/lib/field_names.h"
#include "tools/lib/field_values.h"
#include "tools/sheets/sheet_reader.h"
#include "velsora/velsora.h"

namespace {

using namespace velsora::tools;

/* Names looked up again for each input; the rest of the differing cells only printed. */
constexpr std::size_t NAMES_CHECKED = 64;

/* The six variants as compiled into the fuzz target, standing in for the library's. */
const std::vector<tuning_bytes>& variants() {
    static const std::vector<tuning_bytes> blocks = [] {
        std::vector<tuning_bytes> all;
        for (const catalog_entry& entry : variant_catalog()) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(entry.block);
            all.push_back({entry.name, std::string("the compiled-in ") + entry.name + " variant", &entry,
                           std::vector<unsigned char>(bytes, bytes + ZSL_BLOCK_SIZE)});
        }
        return all;
    }();
    return blocks;
}

/* The variant whose bytes differ from the block's in the fewest places. */
const tuning_bytes& nearest_variant(const tuning_bytes& block) {
    const tuning_bytes* nearest = nullptr;
    std::size_t fewest = ZSL_BLOCK_SIZE + 1;
    for (const tuning_bytes& variant : variants()) {
        std::size_t differing = 0;
        for (std::size_t i = 0; i < ZSL_BLOCK_SIZE; ++i) differing += variant.bytes[i] != block.bytes[i];
        if (differing < fewest) {
            fewest = differing;
            nearest = &variant;
        }
    }
    return *nearest;
}

void expect_names_select_their_cells(const tuning_bytes& block, const std::vector<cell>& cells) {
    std::vector<field_selection> chosen;
    for (std::size_t i = 0; i < cells.size() && i < NAMES_CHECKED; ++i) {
        const cell& c = cells[i];
        const name_lookup found = look_up_name(c.name());
        FUZZ_EXPECT(found.error.empty() && found.selected.size() == 1, "'%s' selects %zu (%s)",
                    c.name().c_str(), found.selected.size(), found.error.c_str());
        const field_selection& s = found.selected[0];
        const bool whole_scalar = !s.element && velsora::layout::field_table[c.field].count == 1 && !c.member;
        FUZZ_EXPECT(s.field == c.field && s.member == c.member && (whole_scalar || s.element == c.element),
                    "'%s' selects another cell", c.name().c_str());
        chosen.push_back(s);
    }
    std::ostringstream out;
    show_fields(out, block, chosen);
    FUZZ_EXPECT(out.good(), "show of the named cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<tuning_bytes> block =
        block_in_bytes("input", std::vector<unsigned char>(data, data + size));
    FUZZ_EXPECT(block.has_value() == (size == ZSL_BLOCK_SIZE || size == HOST_TUNING_PARAMS_MIN_SIZE),
                "%zu bytes taken as a block: %d", size, block.has_value());
    if (!block) return 0;
    FUZZ_EXPECT(block->bytes.size() == ZSL_BLOCK_SIZE, "a block of %zu bytes", block->bytes.size());

    std::ostringstream out;
    show_fields(out, *block, all_fields());
    write_json(out, *block);
    std::ostringstream sheet;
    write_sheet(sheet, *block, nullptr);
    FUZZ_EXPECT(velsora::sheets::read_sheet_text(sheet.str(), "input.yaml") == block->bytes,
                "the block's sheet reads back to other bytes");
    std::ostringstream short_sheet;
    write_sheet(short_sheet, *block, &nearest_variant(*block));
    FUZZ_EXPECT(velsora::sheets::read_sheet_text(short_sheet.str(), VELSORA_SHEETS_DIR "/capture.yaml") ==
                    block->bytes,
                "the block's sheet on %s reads back to other bytes", nearest_variant(*block).label.c_str());

    const std::vector<cell> cells = differing_cells(variants()[0].bytes, block->bytes);
    FUZZ_EXPECT(diff_blocks(out, variants()[0], *block, false) == (cells.empty() ? 0 : 1), "diff's status");
    FUZZ_EXPECT(diff_blocks(out, variants()[0], *block, true) == (cells.empty() ? 0 : 1),
                "diff --summary's status");
    const bool a_variant = find_variant(block->bytes.data()) != nullptr;
    FUZZ_EXPECT(identify_block(out, *block, variants(), false) == (a_variant ? 0 : 1), "identify's status");
    FUZZ_EXPECT(identify_block(out, *block, variants(), true) == (a_variant ? 0 : 1),
                "identify --all's status");
    FUZZ_EXPECT(out.good(), "the rendering stream");

    expect_names_select_their_cells(*block, cells);
    return 0;
}
