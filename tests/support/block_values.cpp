// SPDX-License-Identifier: Apache-2.0
#include "tests/support/block_values.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/lib/scalar_kinds.h"
#include "tools/lib/sheet_scalars.h"

namespace velsora_test {

namespace {

using velsora::layout::field_table;

bool within(const velsora::layout::field& f, byte_span span) {
    return f.offset >= span.begin && f.end() <= span.end;
}

bool part_of(std::string_view field_name, std::string_view part) {
    if (!field_name.starts_with(part)) return false;
    const std::string_view rest = field_name.substr(part.size());
    return rest.empty() || rest.front() == '.' || rest.front() == '[';
}

bool same_bytes(block_view a, block_view b, std::size_t offset, std::size_t size) {
    return std::memcmp(a.data() + offset, b.data() + offset, size) == 0;
}

}  // namespace

byte_span part_named(std::string_view name) {
    std::size_t begin = ZSL_BLOCK_SIZE;
    std::size_t end = 0;
    for (const auto& f : field_table) {
        if (!part_of(f.name(), name)) continue;
        begin = std::min(begin, f.offset);
        end = std::max(end, f.end());
    }
    if (begin >= end) throw std::invalid_argument("the block has no part named " + std::string(name));
    return {begin, end};
}

std::string value_text(const velsora::layout::type_info& type, const std::uint8_t* bytes) {
    if (type.is_record()) throw std::invalid_argument("a record is not a stored scalar");
    std::string text = velsora::sheets::scalar_text(type, bytes);
    if (!velsora::tools::is_float(type.kind)) return text;
    return text + " (" +
           velsora::tools::hex(velsora::tools::stored_bits(bytes, type.size), int(2 * type.size)) + ")";
}

std::vector<block_value> differing_values(block_view a, block_view b, byte_span within_span) {
    std::vector<block_value> values = velsora::tools::differing_cells(a, b);
    std::erase_if(values,
                  [&](const block_value& value) { return !within(field_table[value.field], within_span); });
    return values;
}

std::vector<std::string> differing_fields(block_view a, block_view b, byte_span within_span) {
    std::vector<std::string> names;
    for (const auto& f : field_table) {
        if (within(f, within_span) && !same_bytes(a, b, f.offset, f.size())) names.emplace_back(f.name());
    }
    return names;
}

}  // namespace velsora_test
