#include "tools/lib/sheet_scalars.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <type_traits>

#include "tools/lib/scalar_kinds.h"

namespace velsora::sheets {

namespace {

using tools::hex;
using tools::load;
using tools::store;

template <class T>
std::string float_text(const unsigned char* bytes) {
    const T value = load<T>(bytes);
    if (std::isnan(value))
        return std::string(BITS_TAG) + " " + hex(tools::stored_bits(bytes, sizeof(T)), 2 * sizeof(T));
    if (std::isinf(value)) return value < 0 ? "-.inf" : ".inf";
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
        if (text == form) return true;
    }
    return false;
}

/* A whole number: an optional sign, then decimal digits or 0x and hex digits. */
std::string read_integer(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return "not a whole number";
    const std::uint64_t limit = negative ? std::uint64_t(-low) : std::uint64_t(high);
    if (error == std::errc::result_out_of_range || magnitude > limit ||
        (negative && low == 0 && magnitude != 0))
        return "outside the range " + std::to_string(low) + ".." + std::to_string(high);
    value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return {};
}

template <class T>
std::string store_integer(std::string_view text, unsigned char* bytes) {
    std::int64_t value = 0;
    std::string wrong =
        read_integer(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value);
    if (wrong.empty()) store(static_cast<T>(value), bytes);
    return wrong;
}

template <class T, class Bits>
std::string store_float(std::string_view text, bool bits_tag, unsigned char* bytes) {
    if (bits_tag) {
        Bits bits = 0;
        const char* last = text.data() + text.size();
        const bool hex_digits = text.starts_with("0x") && text.size() == 2 + 2 * sizeof(T);
        if (!hex_digits || std::from_chars(text.data() + 2, last, bits, 16).ptr != last)
            return "!bits takes the raw bits as 0x and " + std::to_string(2 * sizeof(T)) + " hex digits";
        store(bits, bytes);
        return {};
    }
    if (is_one_of(text, {".inf", ".Inf", ".INF", "+.inf", "+.Inf", "+.INF"})) {
        store(std::numeric_limits<T>::infinity(), bytes);
        return {};
    }
    if (is_one_of(text, {"-.inf", "-.Inf", "-.INF"})) {
        store(-std::numeric_limits<T>::infinity(), bytes);
        return {};
    }
    if (is_one_of(text, {".nan", ".NaN", ".NAN"})) {
        store(std::numeric_limits<T>::quiet_NaN(), bytes);
        return {};
    }
    if (text.starts_with("+")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return "not a number";
    if (error == std::errc::result_out_of_range) {
        // Below the smallest subnormal a decimal rounds to zero; past the largest value it is an error.
        if (std::fabs(std::strtod(std::string(text).c_str(), nullptr)) >= 1.0)
            return "outside the range of the type";
        value = text.starts_with("-") ? -T(0) : T(0);
    }
    store(value, bytes);
    return {};
}

}  // namespace

std::string scalar_text(const layout::type_info& type, const unsigned char* bytes) {
    return tools::visit_scalar(
        type.kind,
        [bytes]<class T>(std::type_identity<T>) -> std::string {
            if constexpr (std::is_floating_point_v<T>) {
                return float_text<T>(bytes);
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                return hex(load<T>(bytes), 8);
            } else {
                return std::to_string(load<T>(bytes));
            }
        },
        std::string());
}

std::string read_scalar(const layout::type_info& type, std::string_view text, bool bits_tag,
                        unsigned char* bytes) {
    if (bits_tag && !tools::is_float(type.kind))
        return "!bits is for float values; this is " + std::string(type.name);
    return tools::visit_scalar(
        type.kind,
        [&]<class T>(std::type_identity<T>) -> std::string {
            if constexpr (std::is_floating_point_v<T>) {
                return store_float<T, tools::bits_of<T>>(text, bits_tag, bytes);
            } else {
                return store_integer<T>(text, bytes);
            }
        },
        std::string("not a scalar"));
}

double scalar_number(const layout::type_info& type, const unsigned char* bytes) {
    return tools::visit_scalar(
        type.kind, [bytes]<class T>(std::type_identity<T>) { return static_cast<double>(load<T>(bytes)); },
        0.0);
}

std::size_t elements_in_use(std::span<const unsigned char> block, const layout::field& f) {
    if (f.counted_by == layout::no_field) return f.count;
    const layout::field& counter = layout::field_table[f.counted_by];
    const double in_use = scalar_number(*counter.type, block.data() + counter.offset);
    return in_use < 0 ? 0 : in_use > double(f.count) ? f.count : static_cast<std::size_t>(in_use);
}

}  // namespace velsora::sheets
