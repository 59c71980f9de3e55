// SPDX-License-Identifier: Apache-2.0
// Lens type from the lens-info file, and the factory boot mode.
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

#include "loader/platform_imports.h"
#include "velsora/velsora.h"

namespace {

constexpr char LENSINFO_PATH[] = "/sys/android_camera/lensinfo";
/* Bytes of the lens-info file that count. */
constexpr std::size_t LENSINFO_READ_SIZE = 50;
/* The one lens-info number of lens type 1; every other number is type 2. */
constexpr int LENS_INFO_TYPE_1 = 9535;

constexpr char FACTORY_BOOTMODE[] = "factory2";

// 0 until the first get_lens_type call has decided; then 1 or 2 for as long
// as the library stays loaded, whether or not the file could be read.
std::atomic<std::int32_t> cached_lens_type{0};

constexpr bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C library's decimal reading (white space, an optional sign, digits up
// to the first other character, 0 without digits), except that a number
// outside the int range gives the nearest end of the range.
constexpr int decimal_value(const char* text) {
    while (is_space(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Accumulate toward the negative end, which holds one value more.
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 - (*text - '0');
        if (value < INT_MIN) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (negative) return static_cast<int>(value);
    return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
}
static_assert(decimal_value("  +09535\n") == 9535 && decimal_value("0x2537") == 0 &&
              decimal_value("-2147483648") == INT_MIN && decimal_value("2147483648") == INT_MAX &&
              decimal_value("-99999999999") == INT_MIN && decimal_value("") == 0);

std::int32_t read_lens_type() {
    char text[LENSINFO_READ_SIZE + 1];
    std::memset(text, 0, sizeof text);
    std::FILE* file = std::fopen(LENSINFO_PATH, "r");
    if (file == nullptr) {
        __android_log_print(LOG_PRIORITY_INFO, "pixhost-product", "get_lens_type() : can't find lensinfo\n");
        return LENS_TYPE_2;
    }
    // What is not read stays zero, so a short read or an error needs no check.
    static_cast<void>(std::fread(text, 1, LENSINFO_READ_SIZE, file));
    const int lens_info = decimal_value(text);
    __android_log_print(LOG_PRIORITY_INFO, "pixhost-product", "get_lens_type() : lens_info=%d\n", lens_info);
    std::fclose(file);
    return lens_info == LENS_INFO_TYPE_1 ? LENS_TYPE_1 : LENS_TYPE_2;
}

// Out of line, like the product's identification: the cached answer needs no stack frame.
[[gnu::noinline]] std::int32_t store_lens_type() {
    cached_lens_type.store(read_lens_type(), std::memory_order_relaxed);
    return cached_lens_type.load(std::memory_order_relaxed);
}

}  // namespace

extern "C" std::int32_t get_lens_type(void) {
    const std::int32_t cached = cached_lens_type.load(std::memory_order_relaxed);
    return cached > 0 ? cached : store_lens_type();
}

extern "C" std::int32_t get_mfg_bootmode(void) {
    char bootmode[PROPERTY_VALUE_SIZE];
    std::memset(bootmode, 0, sizeof bootmode);
    __system_property_get("ro.bootmode", bootmode);
    if (std::strncmp(bootmode, FACTORY_BOOTMODE, sizeof bootmode) != 0) {
        return 0;
    }
    __android_log_print(LOG_PRIORITY_DEBUG, "pixhost-product", "mfg_build %d", 1);
    return 1;
}
