#include "tests/support/block_values.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace velsora_test {

namespace {

using velsora::layout::element_kind;
using velsora::layout::field_table;

template <class T>
T stored(const std::uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class Float, class Bits>
std::string float_text(const std::uint8_t* bytes) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, stored<Float>(bytes));
    char bits[24];
    std::snprintf(bits, sizeof bits, " (0x%0*llx)", int(2 * sizeof(Bits)),
                  static_cast<unsigned long long>(stored<Bits>(bytes)));
    return std::string(text, written.ptr) + bits;
}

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
    switch (type.kind) {
        case element_kind::uint8:
            return std::to_string(stored<std::uint8_t>(bytes));
        case element_kind::int8:
            return std::to_string(stored<std::int8_t>(bytes));
        case element_kind::uint16:
            return std::to_string(stored<std::uint16_t>(bytes));
        case element_kind::int16:
            return std::to_string(stored<std::int16_t>(bytes));
        case element_kind::uint32: {
            char text[16];
            std::snprintf(text, sizeof text, "0x%08lx",
                          static_cast<unsigned long>(stored<std::uint32_t>(bytes)));
            return text;
        }
        case element_kind::int32:
            return std::to_string(stored<std::int32_t>(bytes));
        case element_kind::float32:
            return float_text<float, std::uint32_t>(bytes);
        case element_kind::float64:
            return float_text<double, std::uint64_t>(bytes);
        case element_kind::record:
            break;
    }
    throw std::invalid_argument("a record is not a stored scalar");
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
