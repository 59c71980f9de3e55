// SPDX-License-Identifier: Apache-2.0
// Where the values of a block read from tuning sheets stand: for each byte,
// the file and line of the value that holds it, and whether the sheet that
// was read sets it itself or takes it from one of its bases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velsora::tools {

/**
 * struct value_origin - where one value of a block was read.
 * @file:          the sheet or table file that holds it
 * @line:          its line there, from 1
 * @set_by_sheet:  the sheet read sets it (itself, or by a !table reference of
 *                 its own); false for a value taken from a base
 */
struct value_origin {
    std::string file;
    std::size_t line;
    bool set_by_sheet;
};

class cell_origins {
public:
    /* The bytes offset .. offset + size - 1 hold a value read at file:line. */
    void note(std::size_t offset, std::size_t size, const std::string& file, std::size_t line,
              bool set_by_sheet);
    /* Where the value that holds the byte at the offset was read; none for a byte no sheet gave. */
    std::optional<value_origin> at(std::size_t offset) const;

private:
    struct byte_origin {
        std::uint32_t file = 0;  // 1 + its index in files_; 0 for none
        std::uint32_t line = 0;
        bool set_by_sheet = false;
    };

    std::vector<std::string> files_;
    std::vector<byte_origin> bytes_;
};

}  // namespace velsora::tools
