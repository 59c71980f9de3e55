// SPDX-License-Identifier: Apache-2.0
// The capture readers on arbitrary bytes: as a DNG through LibRaw and as a
// plain dump of a layout the first bytes choose.  A capture either reads,
// its active area within what was read and its levels in order, or is
// refused with a capture_error; a capture that reads is measured as a flat.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/live_heap_watch.h"
#include "tools/calibrate/raw_capture.h"
#include "tools/calibrate/shading.h"

namespace {

using namespace velsora::calibrate;

/* Inputs beyond this many bytes are not looked at: the seeds are small DNGs. */
constexpr std::size_t LARGEST_INPUT = 1 << 16;

void expect_usable(const raw_capture& capture) {
    FUZZ_EXPECT(capture.width >= 2 && capture.height >= 2, "%zux%zu", capture.width, capture.height);
    FUZZ_EXPECT(capture.pitch >= capture.width, "pitch %zu, width %zu", capture.pitch, capture.width);
    for (double black : capture.black)
        FUZZ_EXPECT(black < capture.white, "black %g, white %g", black, capture.white);
    // Every sample of the active area can be read.
    unsigned sum = 0;
    for (std::size_t y = 0; y < capture.height; ++y) {
        for (std::size_t x = 0; x < capture.width; ++x) sum += capture.row(y)[x];
    }
    (void)sum;
    try {
        measure_flat(capture);
    } catch (const capture_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    velsora_fuzz::default_max_len(argc, argv, LARGEST_INPUT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velsora_fuzz::heap_watch watch;
    const std::vector<unsigned char> bytes(data, data + size);
    try {
        expect_usable(read_dng_bytes(bytes, "input"));
    } catch (const capture_error&) {
    }
    if (size < 4) return 0;
    dump_layout layout;
    layout.width = 4 * (1 + data[0] % 16);
    layout.height = 2 + data[1] % 32;
    layout.pattern = pattern_named(data[2] % 2 ? "GRBG" : "RGGB");
    layout.packing = data[3] % 2 ? "mipi10" : "u16le";
    layout.bits = layout.packing == "mipi10" ? 10 : 10 + data[3] % 7;
    layout.black = 16;
    try {
        expect_usable(read_dump_bytes(std::string(bytes.begin() + 4, bytes.end()), layout, "input"));
    } catch (const capture_error&) {
    }
    return 0;
}
