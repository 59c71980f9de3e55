// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/dng_writer.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velsora::calibrate {

namespace {

/* DNG's photometric interpretation of demosaiced samples (libtiff names only the filtered one). */
constexpr std::uint16_t PHOTOMETRIC_LINEAR_RAW_DNG = 34892;

/* libtiff's output: a growing buffer. */
struct memory_file {
    // The buffer holds the file's bytes from offset 0, so once libtiff has closed, dng_bytes can
    // return it as it stands.
    std::string bytes;
    // One offset serves reads, writes and seeks alike, as with an ordinary file. It may lie past
    // the end of the buffer after a seek.
    toff_t position = 0;
};

// Copies the data in at the current position and moves past it. The buffer grows only when the
// write ends beyond it, so a write after a seek backwards replaces bytes in place and keeps what
// follows; libtiff needs this to fill in offsets it learns late.
tsize_t write_proc(thandle_t handle, tdata_t data, tsize_t size) {
    auto* file = static_cast<memory_file*>(handle);
    const std::size_t end = file->position + static_cast<std::size_t>(size);
    // A gap left by a seek past the end is filled with zeros: with 10 bytes held, position 12 and
    // size 4, the buffer grows to 16 and bytes 10 and 11 are zero.
    if (end > file->bytes.size()) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, data, static_cast<std::size_t>(size));
    file->position = end;
    return size;
}

// Hands back as many bytes as remain, which may be fewer than asked for; the count returned tells
// libtiff of a short read.
tsize_t read_proc(thandle_t handle, tdata_t data, tsize_t size) {
    auto* file = static_cast<memory_file*>(handle);
    // The comparison comes first because the subtraction is unsigned and would wrap for a position
    // past the end. With 100 bytes held and position 96, 4 are available, so a request for 8 gets
    // 4.
    const std::size_t available =
        file->position < file->bytes.size() ? file->bytes.size() - file->position : 0;
    const std::size_t got = std::min<std::size_t>(available, static_cast<std::size_t>(size));
    std::memcpy(data, file->bytes.data() + file->position, got);
    file->position += got;
    return static_cast<tsize_t>(got);
}

// Moves the shared position without touching the buffer; only a later write makes it grow. An
// origin other than SEEK_CUR or SEEK_END counts from the start.
toff_t seek_proc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<memory_file*>(handle);
    const toff_t from = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
    file->position = from + offset;
    return file->position;
}

// Nothing is released here: the memory_file belongs to dng_bytes, which still reads its bytes
// after the close.
int close_proc(thandle_t) {
    return 0;
}

// The size is that of the bytes written so far, wherever the position stands.
toff_t size_proc(thandle_t handle) {
    return static_cast<memory_file*>(handle)->bytes.size();
}

// Returning 0 tells libtiff the file cannot be mapped, so it goes through read_proc instead.
int map_proc(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void unmap_proc(thandle_t, tdata_t, toff_t) {}

}  // namespace

// Builds the file in memory: the tags are set first, because libtiff fixes the image's layout when
// the first row is written, then the rows go in from top to bottom. Throws std::invalid_argument
// for a wrong number of samples and std::runtime_error when libtiff fails.
std::string dng_bytes(const dng_image& image) {
    // The width is widened before the product so that it is not computed in 32 bits. A linear
    // image of 4x2 needs 4 * 2 * 3 = 24 samples.
    if (image.samples.size() != std::size_t{image.width} * image.height * image.samples_per_pixel)
        throw std::invalid_argument("a DNG's samples fill its width and height");
    // libtiff keeps this object's address and passes it to each callback, so it must outlive the
    // handle.
    memory_file file;
    // The name only labels libtiff's messages; no file of that name is opened, as the callbacks do
    // all the input and output.
    TIFF* tiff = TIFFClientOpen("capture.dng", "w", &file, read_proc, write_proc, seek_proc, close_proc,
                                size_proc, map_proc, unmap_proc);
    if (tiff == nullptr) throw std::runtime_error("libtiff cannot start a DNG");
    const bool linear = image.samples_per_pixel != 1;
    const std::uint8_t version[4] = {1, 4, 0, 0};
    const std::uint8_t backward[4] = {1, 1, 0, 0};
    const std::uint16_t cfa_dims[2] = {image.cfa_rows, image.cfa_columns};
    const std::uint16_t black_dims[2] = {image.black_rows, image.black_columns};
    // The identity matrix, row after row: the camera's colour space is declared equal to XYZ.
    const float colour_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, linear ? PHOTOMETRIC_LINEAR_RAW_DNG : PHOTOMETRIC_CFA);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, image.samples_per_pixel);
    // The samples of one position lie side by side, as they do in image.samples, so a row can be
    // copied whole.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The whole image forms a single strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, image.height);
    TIFFSetField(tiff, TIFFTAG_MAKE, "velsora");
    TIFFSetField(tiff, TIFFTAG_MODEL, "synthetic s5k3h2yx");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_DNGBACKWARDVERSION, backward);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "velsora synthetic s5k3h2yx");
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, colour_matrix);
    if (!linear) {
        TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, cfa_dims);
        TIFFSetField(tiff, TIFFTAG_CFAPATTERN, static_cast<int>(image.cfa.size()), image.cfa.data());
    }
    TIFFSetField(tiff, TIFFTAG_BLACKLEVELREPEATDIM, black_dims);
    TIFFSetField(tiff, TIFFTAG_BLACKLEVEL, static_cast<int>(image.black.size()), image.black.data());
    const std::uint32_t white[3] = {image.white, image.white, image.white};
    // The count decides how many of the three equal entries are stored: 1 for a filtered image, 3
    // for a linear one.
    TIFFSetField(tiff, TIFFTAG_WHITELEVEL, static_cast<int>(image.samples_per_pixel), white);
    TIFFSetField(tiff, TIFFTAG_ACTIVEAREA, image.active.data());
    const std::size_t row = std::size_t{image.width} * image.samples_per_pixel;
    std::vector<std::uint16_t> line(row);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // TIFFWriteScanline takes a buffer it may modify, while the image is const, so each row
        // goes through a copy. With width 4 and 3 samples a position, row 2 starts at sample 24.
        std::memcpy(line.data(), image.samples.data() + y * row, row * sizeof(std::uint16_t));
        if (TIFFWriteScanline(tiff, line.data(), y, 0) != 1) {
            // The handle is closed before the throw, since no destructor would do it.
            TIFFClose(tiff);
            throw std::runtime_error("libtiff cannot write a row of the DNG");
        }
    }
    // Closing writes out the directory with the tags, so the bytes are complete only after this
    // call.
    TIFFClose(tiff);
    return file.bytes;
}

}  // namespace velsora::calibrate
