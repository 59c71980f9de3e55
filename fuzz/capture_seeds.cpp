// SPDX-License-Identifier: Apache-2.0
// Writes the seeds of capture_fuzzer into a directory: small synthetic DNGs
// of each filter pattern, with margins, black patterns and bit depths apart.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/synthetic_capture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: capture_seeds DIR\n");
        return 2;
    }
    using namespace velsora::calibrate;
    const char* patterns[] = {"RGGB", "GRBG", "GBRG", "BGGR"};
    for (unsigned i = 0; i < 4; ++i) {
        synthetic_scene scene;
        scene.width = 96;
        scene.height = 64;
        scene.margin = i;
        scene.bits = 10 + 2 * i;
        scene.pattern = pattern_named(patterns[i]);
        const std::string path = std::string(argv[1]) + "/" + patterns[i] + ".dng";
        std::ofstream file(path, std::ios::binary);
        file << dng_bytes(synthetic_image(scene));
        if (!file.flush()) {
            std::fprintf(stderr, "capture_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
