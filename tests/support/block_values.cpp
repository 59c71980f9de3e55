#include "tests/support/block_values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "tools/lib/sheet_scalars.h"

namespace velsora_test {

namespace {

using velsora::layout::element_kind;
using velsora::layout::field_table;

bool within(const velsora::layout::field& f, byte_span span) {
    return f.offset >= span.begin && f.end() <= span.end;
}

bool part_of(std::string_view field_name, std::string_view part) {
    if (!field_name.starts_with(part)) return false;
    const std::string_view rest = field_name.substr(part.size());
    return rest.empty() || rest.front() == '.' || rest.front() == '[';
}

void add_values_of_field(std::size_t field, std::vector<block_value>& values) {
    const auto& f = field_table[field];
    for (std::size_t element = 0; element < f.count; ++element) {
        if (!f.type->is_record()) {
            values.push_back({field, element, nullptr});
            continue;
        }
        for (const auto& member : *f.type) values.push_back({field, element, &member});
    }
}

bool same_bytes(block_view a, block_view b, std::size_t offset, std::size_t size) {
    return std::memcmp(a.data() + offset, b.data() + offset, size) == 0;
}

}  // namespace

std::size_t block_value::offset() const {
    const auto& f = field_table[field];
    return f.offset + element * f.type->size + (member ? member->offset : 0);
}

const velsora::layout::type_info& block_value::type() const {
    return member ? *member->type : *field_table[field].type;
}

std::string block_value::name() const {
    const auto& f = field_table[field];
    std::string text(f.name());
    if (f.count > 1) text += "[" + std::to_string(element) + "]";
    if (member) text += "." + std::string(member->name);
    return text;
}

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
    if (type.kind == element_kind::float32 || type.kind == element_kind::float64) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes, type.size);
        char hex[24];
        std::snprintf(hex, sizeof hex, " (0x%0*llx)", int(2 * type.size),
                      static_cast<unsigned long long>(bits));
        text += hex;
    }
    return text;
}

std::vector<block_value> differing_values(block_view a, block_view b, byte_span within_span) {
    std::vector<block_value> values;
    for (std::size_t field = 0; field < field_table.size(); ++field) {
        const auto& f = field_table[field];
        if (!within(f, within_span) || same_bytes(a, b, f.offset, f.size())) continue;
        std::vector<block_value> of_field;
        add_values_of_field(field, of_field);
        for (const block_value& value : of_field) {
            if (!same_bytes(a, b, value.offset(), value.type().size)) values.push_back(value);
        }
    }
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
