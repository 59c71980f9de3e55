// SPDX-License-Identifier: Apache-2.0
// A host program built against an installed velsora: it sets the device,
// lets load_velsora copy the block into a record of its own and prints
// fields of the copy, read through the installed layout.
#include <cinttypes>
#include <cstdio>

#include "platform/platform_standin.h"
#include "velsora/velsora.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velsora-consumer DEVICE\n");
        return 2;
    }
    platform_set_property("ro.product.device", argv[1]);
    alignas(8) static unsigned char record[HOST_TUNING_PARAMS_MIN_SIZE];
    const velsora::zsl_tuning_block* block = load_velsora(reinterpret_cast<host_tuning_params*>(record));
    if (reinterpret_cast<const unsigned char*>(block) != record + ZSL_BLOCK_OFFSET) {
        std::fprintf(stderr, "velsora-consumer: the block is not at offset %zu of the record\n",
                     ZSL_BLOCK_OFFSET);
        return 1;
    }
    std::printf("product %" PRId32 "\n", get_current_product());
    std::printf("header_word 0x%08" PRIx32 "\n", block->header_word);
    std::printf("exposure_table.exposure_row_count %u\n", unsigned{block->exposure_table.exposure_row_count});
    std::printf("exposure_table.exposure_rows[10].gain_q8 %" PRId32 "\n",
                block->exposure_table.exposure_rows[10].gain_q8);
    return 0;
}
