// SPDX-License-Identifier: Apache-2.0
// Feeds arbitrary bytes to velsora-inspect's reading of blocks: a block or a
// whole host record goes through one of show, json, diff and identify as the
// commands render it, and the names of the cells where it differs from its
// nearest variant select those cells again.  The renderings take at most
// FIELDS_RENDERED changed fields, so a heavily changed input is as quick as a
// slightly changed one; the sheet round trip of arbitrary blocks has a target
// of its own (block_sheet_fuzzer).
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/inspect_variants.h"
#include "fuzz/live_heap_watch.h"
#include "tools/inspect/inspect_command.h"
#include "tools/lib/field_names.h"
#include "tools/lib/field_values.h"
#include "velsora/velsora.h"

namespace {

using namespace velsora::tools;

/* Names looked up again for each input; the rest of the differing cells only printed. */
constexpr std::size_t NAMES_CHECKED = 16;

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

/* The fields that a rendering takes beyond the input's nearest variant. */
constexpr std::size_t FIELDS_RENDERED = 16;

/* The fields of the cells, each once, in block order. */
std::vector<std::size_t> fields_of(const std::vector<cell>& cells) {
    std::vector<std::size_t> fields;
    for (const cell& c : cells) {
        if (fields.empty() || fields.back() != c.field) fields.push_back(c.field);
    }
    return fields;
}

/*
 * The input where it differs from its nearest variant in at most
 * FIELDS_RENDERED fields, the first of them; past those, the variant's bytes.
 * What each rendering does per field is the same for every field, so this
 * keeps a heavily changed input as quick as a slightly changed one.
 */
tuning_bytes within_fields_of(const tuning_bytes& nearest, const tuning_bytes& block) {
    const std::vector<std::size_t> changed = fields_of(differing_cells(nearest.bytes, block.bytes));
    if (changed.size() <= FIELDS_RENDERED) return block;
    tuning_bytes capped = block;
    capped.bytes = nearest.bytes;
    for (std::size_t i = 0; i < FIELDS_RENDERED; ++i) {
        const velsora::layout::field& f = velsora::layout::field_table[changed[i]];
        std::copy_n(block.bytes.begin() + f.offset, f.size(), capped.bytes.begin() + f.offset);
    }
    return capped;
}

void check_input(const std::uint8_t* data, std::size_t size) {
    const std::optional<tuning_bytes> block =
        block_in_bytes("input", std::vector<unsigned char>(data, data + size));
    FUZZ_EXPECT(block.has_value() == (size == ZSL_BLOCK_SIZE || size == HOST_TUNING_PARAMS_MIN_SIZE),
                "%zu bytes taken as a block: %d", size, block.has_value());
    if (!block) return;
    FUZZ_EXPECT(block->bytes.size() == ZSL_BLOCK_SIZE, "a block of %zu bytes", block->bytes.size());

    const tuning_bytes& nearest = velsora_fuzz::nearest_variant(block->bytes);
    const tuning_bytes input = within_fields_of(nearest, *block);
    const std::vector<cell> cells = differing_cells(nearest.bytes, input.bytes);
    const std::vector<std::size_t> changed = fields_of(cells);

    // One command an input, and its option, as the input's first byte says: each
    // renders the whole of what it is given, and a fuzzer's input stays quick.
    const unsigned choice = data[0];
    const bool option = (choice >> 2) & 1;
    std::ostringstream out;
    switch (choice % 4) {
        case 0: {
            std::vector<field_selection> shown;
            for (std::size_t field : changed) shown.push_back({field, std::nullopt, nullptr});
            show_fields(out, input, shown);
            break;
        }
        case 1:
            write_json(out, input, changed);
            break;
        case 2:
            FUZZ_EXPECT(diff_blocks(out, nearest, input, option) == (cells.empty() ? 0 : 1), "diff's status");
            break;
        default: {
            const bool a_variant = find_variant(input.bytes.data()) != nullptr;
            FUZZ_EXPECT(identify_block(out, input, velsora_fuzz::variants(), option) == (a_variant ? 0 : 1),
                        "identify's status");
        }
    }
    FUZZ_EXPECT(out.good(), "the rendering stream");

    expect_names_select_their_cells(input, cells);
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
