// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/raw_capture.h"

#include <algorithm>
#include <cstring>

#include "tools/calibrate/capture_file.h"

namespace velsora::calibrate {

namespace {

// Each name gives the colours of positions 0 to 3, row after row: GRBG has green and red in its
// first row, blue and green in its second.
constexpr const char* PATTERN_NAMES[] = {"RGGB", "GRBG", "GBRG", "BGGR"};

// Letters other than R and G count as blue, so callers must pass a letter of a known pattern, as
// pattern_named does.
colour colour_of(char letter) {
    return letter == 'R' ? colour::red : letter == 'G' ? colour::green : colour::blue;
}

}  // namespace

// Only exact matches are accepted; lower case or any other order of letters throws capture_error.
filter_pattern pattern_named(const std::string& name) {
    for (const char* known : PATTERN_NAMES) {
        if (name != known) continue;
        filter_pattern pattern{};
        for (std::size_t i = 0; i < 4; ++i) pattern[i] = colour_of(name[i]);
        return pattern;
    }
    throw capture_error("unknown filter pattern '" + name + "'; the patterns are RGGB, GRBG, GBRG, BGGR");
}

// The inverse of pattern_named, one letter a position.
std::string pattern_name(const filter_pattern& pattern) {
    std::string name;
    for (colour c : pattern) name += c == colour::red ? 'R' : c == colour::green ? 'G' : 'B';
    return name;
}

// Tells the two greens apart by the colour that shares their row. In GRBG, position 0 has red
// beside it and is Gr, while position 3 has blue beside it and is Gb.
std::string plane_name(const filter_pattern& pattern, std::size_t position) {
    const colour c = pattern[position];
    if (c != colour::green) return c == colour::red ? "R" : "B";
    // The other sample of the green's row.
    return pattern[position ^ 1] == colour::red ? "Gr" : "Gb";
}

// Inverts plane_name by trying the four positions: in RGGB, Gb is found at 2. A name that matches
// none throws capture_error.
std::size_t position_of(const filter_pattern& pattern, const std::string& plane) {
    for (std::size_t p = 0; p < 4; ++p) {
        if (plane_name(pattern, p) == plane) return p;
    }
    throw capture_error("no plane '" + plane + "': the planes are R, Gr, Gb, B");
}

namespace {

/* Four 10-bit samples in five bytes: the high eight bits of each, then their low two bits. */
constexpr std::size_t MIPI10_GROUP_BYTES = 5;

// Rows carry no padding. The division by 4 is exact because check_layout admits only such widths
// for mipi10: 4032 samples take 1008 * 5 = 5040 bytes, or 8064 as u16le.
std::size_t row_bytes(const dump_layout& layout) {
    return layout.packing == "mipi10" ? layout.width / 4 * MIPI10_GROUP_BYTES : layout.width * 2;
}

// Throws at the first rule broken, naming the source. It must run before row_bytes, which takes
// any packing other than mipi10 for two bytes a sample.
void check_layout(const dump_layout& layout, const std::string& source) {
    auto refuse = [&](const std::string& why) { throw capture_error(source + ": " + why); };
    if (layout.width < 2 || layout.height < 2) refuse("a dump has at least 2x2 samples");
    if (layout.packing != "u16le" && layout.packing != "mipi10")
        refuse("unknown packing '" + layout.packing + "'; the packings are u16le, mipi10");
    if (layout.packing == "mipi10" && layout.bits != 10)
        refuse("mipi10 holds 10-bit samples; give --bits 10");
    if (layout.packing == "mipi10" && layout.width % 4 != 0)
        refuse("mipi10 packs four samples in five bytes: the width must be a multiple of 4");
    if (layout.bits < 10 || layout.bits > 16) refuse("--bits takes 10 to 16");
}

}  // namespace

// Checks the layout, then the size, and only then unpacks, so the loops below stay within the
// bytes. Sample values and levels are checked afterwards, and a capture is returned only if all of
// it holds.
raw_capture read_dump_bytes(const std::string& bytes, const dump_layout& layout, const std::string& source) {
    check_layout(layout, source);
    const std::size_t expected = row_bytes(layout) * layout.height;
    // The size must match exactly: a surplus is refused as well as a shortage, since either points
    // to a wrong layout.
    if (bytes.size() != expected)
        throw capture_error(source + ": " + (bytes.size() < expected ? "cut short" : "too long") +
                            ": it holds " + std::to_string(bytes.size()) + " bytes, a " +
                            std::to_string(layout.width) + "x" + std::to_string(layout.height) + " " +
                            layout.packing + " dump " + std::to_string(expected));
    auto samples = std::make_shared<std::vector<std::uint16_t>>(layout.width * layout.height);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::uint16_t* out = samples->data();
    if (layout.packing == "u16le") {
        // The low byte comes first: bytes 0x34, 0x02 give 0x0234 = 564.
        for (std::size_t i = 0; i < samples->size(); ++i) out[i] = in[2 * i] | in[2 * i + 1] << 8;
    } else {
        for (std::size_t g = 0; g < samples->size() / 4; ++g) {
            const unsigned char* group = in + g * MIPI10_GROUP_BYTES;
            // The fifth byte holds the low bits, those of sample 0 lowest. For k = 1, a high byte
            // of 0x80 and a fifth byte of 0x0C give 512 + 3 = 515.
            for (std::size_t k = 0; k < 4; ++k) out[4 * g + k] = group[k] << 2 | (group[4] >> (2 * k) & 3);
        }
    }
    // The largest value the declared depth can hold: 1023 for 10 bits. A u16le sample above it
    // means the dump does not fit that depth.
    const std::uint32_t most = (1u << layout.bits) - 1;
    const auto above =
        std::find_if(samples->begin(), samples->end(), [&](std::uint16_t s) { return s > most; });
    if (above != samples->end()) {
        // The index is turned back into a place for the message: in a dump 4032 wide, index 4035
        // is x 3, y 1.
        const std::size_t at = above - samples->begin();
        throw capture_error(source + ": the sample at x " + std::to_string(at % layout.width) + ", y " +
                            std::to_string(at / layout.width) + " is " + std::to_string(*above) +
                            ", more than " + std::to_string(layout.bits) + " bits hold");
    }
    // A white level of 0 or less counts as not given, and the largest value of the depth takes its
    // place.
    const double white = layout.white > 0 ? layout.white : most;
    if (layout.black < 0 || layout.black >= white)
        throw capture_error(source + ": the black level lies at or above the white level");
    raw_capture capture;
    capture.source = source;
    capture.width = layout.width;
    capture.height = layout.height;
    capture.pattern = layout.pattern;
    // A dump has one black level, which serves all four positions.
    capture.black.fill(layout.black);
    capture.white = white;
    // The data pointer leads into the vector, so the owner set below must hold on to it after the
    // local reference is gone. The pitch equals the width because the unpacked rows follow each
    // other directly.
    capture.data = samples->data();
    capture.pitch = layout.width;
    capture.owner = samples;
    return capture;
}

// Reads the whole file into memory and leaves every check of its content to read_dump_bytes, with
// the path as the name in messages.
raw_capture read_dump(const std::string& path, const dump_layout& layout) {
    const capture_file file(path, CAPTURE_FILE_LIMIT);
    std::string bytes(file.size(), '\0');
    // Shrinks the buffer to what was actually read, so that a short read is refused as cut short
    // instead of passing its zero filling off as samples.
    bytes.resize(file.read_at(0, bytes.data(), bytes.size()));
    return read_dump_bytes(bytes, layout, path);
}

}  // namespace velsora::calibrate
