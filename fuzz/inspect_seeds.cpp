// SPDX-License-Identifier: Apache-2.0
// Writes the seeds of inspect_fuzzer into a directory: each compiled-in
// variant as a block, and one as a whole host record.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/lib/variant_catalog.h"
#include "velsora/velsora.h"

namespace {

// Writes the block of each catalog entry to its own .bin file in the given directory, then one
// record file made of filler bytes followed by the first entry's block. A single success flag runs
// through all the writes, so the first failure skips the rest. The exit status is 0 only if every
// write succeeded, and 2 for a failure or a wrong argument count.
bool write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may only reach the disk there.
    return std::fclose(file) == 0 && written;
}

std::vector<unsigned char> bytes_of(const velsora::tools::catalog_entry& entry) {
    const auto* block = reinterpret_cast<const unsigned char*>(entry.block);
    return {block, block + ZSL_BLOCK_SIZE};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: inspect_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool written = true;
    for (const velsora::tools::catalog_entry& entry : velsora::tools::variant_catalog())
        written = written && write(dir + "/" + entry.name + ".bin", bytes_of(entry));
    const velsora::tools::catalog_entry& first = velsora::tools::variant_catalog()[0];
    // The filler puts the block at offset ZSL_BLOCK_OFFSET of the record.
    std::vector<unsigned char> record(ZSL_BLOCK_OFFSET, 0x5A);
    const std::vector<unsigned char> block = bytes_of(first);
    record.insert(record.end(), block.begin(), block.end());
    written = written && write(dir + "/" + first.name + "_record.bin", record);
    if (!written) std::perror(dir.c_str());
    return written ? 0 : 2;
}
