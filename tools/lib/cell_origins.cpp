// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/cell_origins.h"

#include <algorithm>

namespace velsora::tools {

// Records for each byte of a block which file and line gave its value. note() stores a file name
// once and marks the bytes with its index; a later note on the same bytes replaces the earlier
// one. at() turns the mark back into a name.
void cell_origins::note(std::size_t offset, std::size_t size, const std::string& file, std::size_t line,
                        bool set_by_sheet) {
    auto known = std::find(files_.begin(), files_.end(), file);
    if (known == files_.end()) known = files_.insert(files_.end(), file);
    const auto index = static_cast<std::uint32_t>(known - files_.begin() + 1);
    // The table only grows; bytes in a gap keep file 0, which at() reports as none.
    if (bytes_.size() < offset + size) bytes_.resize(offset + size);
    std::fill(bytes_.begin() + offset, bytes_.begin() + offset + size,
              byte_origin{index, static_cast<std::uint32_t>(line), set_by_sheet});
}

std::optional<value_origin> cell_origins::at(std::size_t offset) const {
    if (offset >= bytes_.size() || bytes_[offset].file == 0) return std::nullopt;
    const byte_origin& origin = bytes_[offset];
    return value_origin{files_[origin.file - 1], origin.line, origin.set_by_sheet};
}

}  // namespace velsora::tools
