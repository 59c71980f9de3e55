// SPDX-License-Identifier: Apache-2.0
// DNG captures through LibRaw, read from the file as LibRaw asks for it
// rather than loaded whole: the one copy of the image is LibRaw's.
#include <libraw/libraw.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "tools/calibrate/capture_file.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

namespace {

// The TIFF tags a DNG's raw image is described by, as LibRaw's parser passes them on.
constexpr int STRIP_OFFSETS_TAG = 273;
constexpr int STRIP_BYTE_COUNTS_TAG = 279;
constexpr int TILE_OFFSETS_TAG = 324;
constexpr int TILE_BYTE_COUNTS_TAG = 325;
constexpr int CFA_REPEAT_PATTERN_DIM_TAG = 33421;
constexpr int CFA_PATTERN_TAG = 33422;
constexpr int ACTIVE_AREA_TAG = 50829;
/* A lossless DNG keeps its samples in at least an eighth of their 16-bit size. */
constexpr std::uint64_t MOST_EXPANSION = 8;
/* Strips or tiles of one image beyond this many are not looked at. */
constexpr int MOST_PIECES = 1 << 16;

/* LibRaw's input: the bytes of a capture_file or of a buffer; notes a read past the end. */
class capture_stream : public LibRaw_abstract_datastream {
public:
    explicit capture_stream(const capture_file& file) : file_(&file), size_(file.size()) {}
    capture_stream(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool read_past_end = false;

    int valid() override { return 1; }
    int read(void* into, std::size_t size, std::size_t count) override {
        if (size == 0 || count == 0) return 0;
        const std::size_t want = size * count;
        const std::size_t got = fetch(into, want);
        if (got < want) read_past_end = true;
        return static_cast<int>(got / size);
    }
    int seek(INT64 offset, int whence) override {
        const INT64 from = whence == SEEK_CUR   ? position_
                           : whence == SEEK_END ? static_cast<INT64>(size_)
                                                : 0;
        if (from + offset < 0) return -1;
        position_ = from + offset;
        return 0;
    }
    INT64 tell() override { return position_; }
    INT64 size() override { return static_cast<INT64>(size_); }
    int get_char() override {
        unsigned char c = 0;
        if (fetch(&c, 1) == 1) return c;
        read_past_end = true;
        return -1;
    }
    char* gets(char* line, int most) override {
        if (most <= 0) return nullptr;
        int n = 0;
        while (n + 1 < most) {
            const int c = get_char();
            if (c < 0) break;
            line[n++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        line[n] = '\0';
        return n == 0 ? nullptr : line;
    }
    int scanf_one(const char* format, void* value) override {
        char token[32] = {};
        int c = get_char();
        while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = get_char();
        std::size_t n = 0;
        while (c >= 0 && c != ' ' && c != '\t' && c != '\n' && c != '\r' && n + 1 < sizeof token) {
            token[n++] = static_cast<char>(c);
            c = get_char();
        }
        return n == 0 ? -1 : std::sscanf(token, format, value);
    }
    int eof() override { return position_ >= static_cast<INT64>(size_); }
    void* make_jas_stream() override { return nullptr; }

private:
    std::size_t fetch(void* into, std::size_t want) {
        if (position_ >= static_cast<INT64>(size_)) return 0;
        const std::size_t got = bytes_ != nullptr
                                    ? std::min<std::size_t>(want, size_ - position_)
                                    : file_->read_at(static_cast<std::uint64_t>(position_), into, want);
        if (bytes_ != nullptr) std::memcpy(into, bytes_ + position_, got);
        position_ += static_cast<INT64>(got);
        return got;
    }

    const capture_file* file_ = nullptr;
    const unsigned char* bytes_ = nullptr;
    std::size_t size_;
    INT64 position_ = 0;
};

/* What the tags of a DNG say of its raw image, where LibRaw's own fields would lose it: the filter and the
   active area as written (LibRaw moves an active area of odd offsets to even ones), and where its pieces lie.
 */
struct dng_tags {
    std::optional<std::pair<unsigned, unsigned>> repeat;
    std::vector<unsigned> cfa;
    std::vector<std::uint64_t> active;
    std::map<int, std::vector<std::uint64_t>> offsets;  // by image (the tag's high bits)
    std::map<int, std::vector<std::uint64_t>> counts;
};

std::vector<std::uint64_t> tag_values(LibRaw_abstract_datastream& stream, int type, int count,
                                      unsigned order) {
    const int size = type == 1 || type == 7 ? 1 : type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
    std::vector<std::uint64_t> values;
    if (size == 0 || count < 0 || count > MOST_PIECES) return values;
    for (int k = 0; k < count; ++k) {
        unsigned char b[8] = {};
        if (stream.read(b, 1, size) != size) break;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= std::uint64_t(b[order == 0x4949 ? i : size - 1 - i]) << (8 * i);
        values.push_back(v);
    }
    return values;
}

void note_tag(void* context, int tag, int type, int count, unsigned int order, void* input, INT64) {
    auto& tags = *static_cast<dng_tags*>(context);
    auto& stream = *static_cast<LibRaw_abstract_datastream*>(input);
    const int image = tag >> 16;
    switch (tag & 0xffff) {
        case CFA_REPEAT_PATTERN_DIM_TAG: {
            const auto dims = tag_values(stream, type, count, order);
            if (dims.size() == 2) tags.repeat = std::make_pair(unsigned(dims[0]), unsigned(dims[1]));
            break;
        }
        case CFA_PATTERN_TAG:
            tags.cfa.clear();
            for (std::uint64_t v : tag_values(stream, type, count, order)) tags.cfa.push_back(unsigned(v));
            break;
        case ACTIVE_AREA_TAG:
            tags.active = tag_values(stream, type, count, order);
            break;
        case STRIP_OFFSETS_TAG:
        case TILE_OFFSETS_TAG:
            tags.offsets[image] = tag_values(stream, type, count, order);
            break;
        case STRIP_BYTE_COUNTS_TAG:
        case TILE_BYTE_COUNTS_TAG:
            tags.counts[image] = tag_values(stream, type, count, order);
            break;
    }
}

/* Whether the file is a TIFF (a DNG is one) whose first directory would lie past its end. */
bool directory_past_end(LibRaw_abstract_datastream& stream) {
    unsigned char head[8] = {};
    stream.seek(0, SEEK_SET);
    const bool whole = stream.read(head, 1, 8) == 8;
    stream.seek(0, SEEK_SET);
    const bool little = head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0;
    const bool big = head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42;
    if (!whole || (!little && !big)) return false;
    std::uint64_t offset = 0;
    for (int i = 0; i < 4; ++i) offset |= std::uint64_t(head[little ? 4 + i : 7 - i]) << (8 * i);
    return offset + 2 > static_cast<std::uint64_t>(stream.size());
}

/* Whether a piece of an image the tags place runs past the end of the file. */
bool pieces_past_end(const dng_tags& tags, std::uint64_t size) {
    for (const auto& [image, offsets] : tags.offsets) {
        const auto counts = tags.counts.find(image);
        if (counts == tags.counts.end()) continue;
        for (std::size_t k = 0; k < offsets.size() && k < counts->second.size(); ++k) {
            if (offsets[k] + counts->second[k] > size) return true;
        }
    }
    return false;
}

struct libraw_holder {
    LibRaw processor;
    std::unique_ptr<capture_stream> stream;
};

std::string libraw_message(int code) {
    return libraw_strerror(code);
}

raw_capture read_with(std::unique_ptr<capture_stream> stream, const std::string& source) {
    auto refuse = [&](const std::string& why) -> raw_capture { throw capture_error(source + ": " + why); };
    auto holder = std::make_shared<libraw_holder>();
    LibRaw& raw = holder->processor;
    dng_tags tags;
    raw.set_exifparser_handler(note_tag, &tags);
    holder->stream = std::move(stream);
    capture_stream& input = *holder->stream;
    if (directory_past_end(input))
        return refuse("cut short: its directory of tags lies past the end of the file");
    const int opened = raw.open_datastream(&input);
    if (pieces_past_end(tags, input.size()))
        return refuse("cut short: its image runs past the end of the file");
    if (opened == LIBRAW_FILE_UNSUPPORTED) return refuse("not a raw capture (LibRaw knows no such format)");
    if (opened != LIBRAW_SUCCESS)
        return refuse("not a raw capture LibRaw can read: " + libraw_message(opened));
    const libraw_iparams_t& about = raw.imgdata.idata;
    if (about.dng_version == 0)
        return refuse(std::string("a ") + about.make +
                      " raw file, not a DNG; give a DNG, or --raw for a dump");
    if (about.filters == 0)
        return refuse("a linear DNG (no colour filter): its samples are not the sensor's");
    if (tags.repeat && (tags.repeat->first != 2 || tags.repeat->second != 2))
        return refuse("its colour filter repeats every " + std::to_string(tags.repeat->first) + "x" +
                      std::to_string(tags.repeat->second) + " samples, not 2x2");
    if (about.filters < 1000) return refuse("its colour filter is not a 2x2 pattern");
    // A DNG holds its samples, packed or compressed: an image far larger than the file is a header that
    // lies, and LibRaw would take the memory it names before it finds out.
    const std::uint64_t samples = std::uint64_t{raw.imgdata.sizes.raw_width} * raw.imgdata.sizes.raw_height;
    if (samples * sizeof(std::uint16_t) > MOST_EXPANSION * input.size() + MOST_EXPANSION * 4096)
        return refuse("its image of " + std::to_string(raw.imgdata.sizes.raw_width) + "x" +
                      std::to_string(raw.imgdata.sizes.raw_height) +
                      " samples is far larger than the file holds");
    input.read_past_end = false;
    const int unpacked = raw.unpack();
    if (input.read_past_end || unpacked == LIBRAW_IO_ERROR)
        return refuse("cut short: the image runs past the end of the file");
    if (unpacked != LIBRAW_SUCCESS)
        return refuse("LibRaw cannot unpack its image: " + libraw_message(unpacked));
    const libraw_rawdata_t& data = raw.imgdata.rawdata;
    if (data.raw_image == nullptr) return refuse("its image is not one sample a position");
    const libraw_image_sizes_t& sizes = data.sizes;
    // The active area as written: LibRaw starts its own at even offsets.
    std::uint64_t top = sizes.top_margin;
    std::uint64_t left = sizes.left_margin;
    std::uint64_t bottom = top + sizes.height;
    std::uint64_t right = left + sizes.width;
    if (tags.active.size() == 4) {
        top = tags.active[0];
        left = tags.active[1];
        bottom = tags.active[2];
        right = tags.active[3];
    }
    if (bottom < top + 2 || right < left + 2 || right > sizes.raw_width || bottom > sizes.raw_height)
        return refuse("its active area does not lie within its image");
    // LibRaw's coordinates of a position of the active area: its origin lies `shift` rows and columns on.
    const unsigned shift_y = unsigned(sizes.top_margin - top) & 1;
    const unsigned shift_x = unsigned(sizes.left_margin - left) & 1;
    filter_pattern pattern{};
    int libraw_colour[4] = {};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 2; ++x) {
            const int index = raw.COLOR((y + shift_y) % 8, (x + shift_x) % 2);
            const char letter = index >= 0 && index < 4 ? about.cdesc[index] : '?';
            if (letter != 'R' && letter != 'G' && letter != 'B')
                return refuse("its colour filter holds other colours than red, green and blue");
            const colour c = letter == 'R' ? colour::red : letter == 'G' ? colour::green : colour::blue;
            if (y < 2) {
                pattern[y * 2 + x] = c;
                libraw_colour[y * 2 + x] = index;
            }
            if (pattern[(y % 2) * 2 + x] != c) return refuse("its colour filter is not a 2x2 pattern");
        }
    }
    try {
        pattern_named(pattern_name(pattern));
    } catch (const capture_error&) {
        return refuse("its colour filter " + pattern_name(pattern) + " is none of RGGB, GRBG, GBRG, BGGR");
    }

    raw_capture capture;
    capture.source = source;
    capture.width = right - left;
    capture.height = bottom - top;
    capture.pattern = pattern;
    const libraw_colordata_t& levels = data.color;
    const unsigned rows = levels.cblack[4];
    const unsigned columns = levels.cblack[5];
    if (rows > 2 || columns > 2)
        return refuse("its black level repeats every " + std::to_string(rows) + "x" +
                      std::to_string(columns) + " samples, not within the 2x2 filter");
    for (std::size_t p = 0; p < 4; ++p) {
        const unsigned x = p % 2;
        const unsigned y = p / 2;
        double black = levels.black + levels.cblack[libraw_colour[p]];
        // The black pattern lies on the active area as written.
        if (rows != 0 && columns != 0) black += levels.cblack[6 + (y % rows) * columns + x % columns];
        capture.black[p] = black;
    }
    capture.white = levels.maximum;
    if (capture.white < 511)
        return refuse("its white level " + std::to_string(levels.maximum) + " holds fewer than 10 bits");
    for (double black : capture.black) {
        if (black >= capture.white) return refuse("its black level lies at or above its white level");
    }
    capture.pitch = sizes.raw_pitch / sizeof(std::uint16_t);
    capture.data = data.raw_image + top * capture.pitch + left;
    // The stream is done with: the file closes with the caller's capture_file.
    raw.recycle_datastream();
    holder->stream.reset();
    capture.owner = holder;
    return capture;
}

}  // namespace

raw_capture read_dng(const std::string& path) {
    const capture_file file(path, CAPTURE_FILE_LIMIT);
    return read_with(std::make_unique<capture_stream>(file), path);
}

raw_capture read_dng_bytes(const std::vector<unsigned char>& bytes, const std::string& source) {
    return read_with(std::make_unique<capture_stream>(bytes.data(), bytes.size()), source);
}

}  // namespace velsora::calibrate
