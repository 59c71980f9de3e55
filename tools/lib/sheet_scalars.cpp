// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/sheet_scalars.h"

#include <algorithm>
#include <bit>
#include <cctype>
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
    // A NaN's sign and payload would be lost in a plain number, so its bits are written out,
    // zero-padded to the exact digit count that store_float demands under the tag.
    if (std::isnan(value))
        return std::string(BITS_TAG) + " " + hex(tools::stored_bits(bytes, sizeof(T)), 2 * sizeof(T));
    if (std::isinf(value)) return value < 0 ? "-.inf" : ".inf";
    char text[64];
    // to_chars without a precision gives the shortest digits that read back to the same value.
    // With the dot added below, 5 becomes 5.0 and 1e-07 becomes 1.0e-07: the insertion goes before
    // the exponent, or at the end when there is none.
    std::string shortest(text, std::to_chars(text, text + sizeof text, value).ptr);
    // A YAML 1.1 reader takes a number for a float only with a dot in it (-0 would be the integer 0, 1e-07
    // a string); to_chars already signs the exponent, which 1.1 needs too, and 1.2 reads either spelling.
    if (shortest.find('.') == std::string::npos)
        shortest.insert(std::min(shortest.find('e'), shortest.size()), ".0");
    return shortest;
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> forms) {
    for (std::string_view form : forms) {
        if (text == form) return true;
    }
    return false;
}

/*
 * A whole number as YAML 1.1 and 1.2 readers both read it: an optional sign
 * and decimal digits without a leading zero (1.1 reads 010 as octal 8, 1.2 as
 * 10), or 0x and hex digits without a sign (1.2 reads -0x10 as text).  Any
 * other spelling of a number is refused with the spelling to use.
 */
std::string read_integer(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value) {
    const std::string_view written = text;
    bool negative = false;
    const bool signed_text = !text.empty() && (text.front() == '-' || text.front() == '+');
    if (signed_text) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    const bool hex_text = text.starts_with("0x") || text.starts_with("0X");
    if (hex_text) {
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
    const std::string decimal = std::to_string(value);
    if (hex_text && signed_text) return "YAML 1.2 readers read a signed hex number as text: write " + decimal;
    if (hex_text && written[1] == 'X') return "YAML readers read 0X as text: write 0x" + std::string(text);
    if (!hex_text && text.size() > 1 && text.front() == '0')
        return "a leading zero is octal to YAML 1.1 readers and decimal to 1.2 readers: write " + decimal;
    return {};
}

// The limits of T bound the parsed value, so the cast back to T loses nothing.
template <class T>
std::string store_integer(std::string_view text, unsigned char* bytes) {
    std::int64_t value = 0;
    std::string wrong =
        read_integer(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value);
    if (wrong.empty()) store(static_cast<T>(value), bytes);
    return wrong;
}

/*
 * YAML's .nan carries no payload: it reads to the type's default quiet NaN, the exponent all ones and only
 * the top bit of the fraction set (0x7fc00000 as float32, 0x7ff8000000000000 as float64), and -.nan to the
 * same with the sign bit set.  A NaN of any other bits is written !bits.
 */
template <class T, class Bits>
Bits quiet_nan_bits(bool negative) {
    // For float32 infinity is 0x7f800000 and digits is 24, so the shift by 22 adds 0x00400000,
    // giving 0x7fc00000.
    const Bits quiet = std::bit_cast<Bits>(std::numeric_limits<T>::infinity()) |
                       Bits(1) << (std::numeric_limits<T>::digits - 2);
    return negative ? quiet | Bits(1) << (8 * sizeof(Bits) - 1) : quiet;
}

constexpr char NOT_FINITE_FORMS[] =
    "an infinity is written .inf or -.inf and a NaN .nan (also .Inf, .INF, .NaN, .NAN), "
    "a NaN with other bits (a sign among them) !bits and its raw bits in hex";

/*
 * The spelling of a finite float that YAML 1.1 and 1.2 readers both read as
 * a float: digits, a dot, digits, and an exponent with its sign ("1.0",
 * "-0.5", "1.0e+20"; ".5" unsigned).  Returns the text as such a spelling:
 * itself when it is one.
 */
std::string float_spelling(std::string_view text) {
    std::string out(text);
    const std::size_t digits = out.find_first_not_of("+-");
    if (digits != std::string::npos && out[digits] == '.' && digits > 0) out.insert(digits, "0");
    std::size_t exponent = out.find_first_of("eE");
    if (out.find('.') == std::string::npos) {
        out.insert(std::min(exponent, out.size()), ".0");
        exponent = out.find_first_of("eE");
    }
    if (exponent != std::string::npos && exponent + 1 < out.size() && out[exponent + 1] != '+' &&
        out[exponent + 1] != '-')
        out.insert(exponent + 1, "+");
    return out;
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
    const bool negative = text.starts_with("-");
    std::string_view unsigned_text = text;
    if (negative || text.starts_with("+")) unsigned_text.remove_prefix(1);
    if (is_one_of(unsigned_text, {".inf", ".Inf", ".INF"})) {
        store(negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity(), bytes);
        return {};
    }
    if (is_one_of(text, {".nan", ".NaN", ".NAN"})) {
        store(quiet_nan_bits<T, Bits>(false), bytes);
        return {};
    }
    if (is_one_of(unsigned_text, {".nan", ".NaN", ".NAN"}))
        return "YAML readers read a signed NaN as text: write " + std::string(BITS_TAG) + " " +
               hex(quiet_nan_bits<T, Bits>(negative), 2 * sizeof(T));
    // from_chars would also take inf, infinity and nan(...), which YAML readers take for text.
    const bool starts_as_number =
        !unsigned_text.empty() &&
        (std::isdigit(static_cast<unsigned char>(unsigned_text.front())) || unsigned_text.front() == '.');
    if (text.starts_with("+")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!starts_as_number || end != text.data() + text.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
        const bool spelled_in_letters = text.find_first_of("iInN") != std::string_view::npos;
        return spelled_in_letters ? std::string("not a number; ") + NOT_FINITE_FORMS : "not a number";
    }
    if (error == std::errc::result_out_of_range) {
        // Below the smallest subnormal a decimal rounds to zero; past the largest value it is an error.
        if (std::fabs(std::strtod(std::string(text).c_str(), nullptr)) >= 1.0)
            return "outside the range of the type";
        value = negative ? -T(0) : T(0);
    }
    if (const std::string spelling = float_spelling(text); spelling != text)
        return "YAML readers do not all read this as a float (a float has a dot, and a sign in its "
               "exponent): "
               "write " +
               spelling;
    store(value, bytes);
    return {};
}

}  // namespace

// A uint32 is written as eight hex digits, such as 0x0000000a, which read_integer accepts through
// its 0x prefix. Smaller integers go through to_string, which prints an 8-bit value as a number
// and not as a character. A record gives an empty string.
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
    // Checked before the dispatch because store_integer is never told about the tag.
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

// A double holds every 32-bit integer and float32 exactly, so no stored kind loses value here; a
// record gives 0.
double scalar_number(const layout::type_info& type, const unsigned char* bytes) {
    return tools::visit_scalar(
        type.kind, [bytes]<class T>(std::type_identity<T>) { return static_cast<double>(load<T>(bytes)); },
        0.0);
}

// A field without a counter is in use in full. Otherwise the counter is read from the same block
// and clamped to 0..count before the cast, so callers can index with the result: with a count of
// 64, a stored 70 gives 64 and a stored -1 gives 0.
std::size_t elements_in_use(std::span<const unsigned char> block, const layout::field& f) {
    if (f.counted_by == layout::no_field) return f.count;
    const layout::field& counter = layout::field_table[f.counted_by];
    const double in_use = scalar_number(*counter.type, block.data() + counter.offset);
    return in_use < 0 ? 0 : in_use > double(f.count) ? f.count : static_cast<std::size_t>(in_use);
}

}  // namespace velsora::sheets
