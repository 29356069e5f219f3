/*
 * Turns a description of an image into the bytes of a PNG file, using libpng's writer with a
 * memory buffer in place of a file. WritePng collects the row pointers, creates the libpng
 * structures, lets WriteFixture do the writing and destroys the structures whether that succeeded
 * or not. A libpng error jumps back into WriteFixture, which returns false, and WritePng turns
 * that into an exception.
 */
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Engine::Testing {

// Writes PNG files of any colour type and depth with libpng's own writer, for decoding tests.
struct PngFixture {
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    // There must be one row for each line of height, each long enough for width pixels at this
    // depth; nothing here checks it, and libpng reads through bare pointers.
    std::vector<std::vector<std::uint8_t>> rows; // top to bottom, packed as the file holds them
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;    // tRNS of a palette image
    bool greyTransparent = false;          // tRNS of a grey image
    png_uint_16 transparentGrey = 0;
};

namespace Detail {

// Receives the written bytes; the row pointers lead into the fixture, which must stay alive and
// unchanged until writing ends.
struct PngOut {
    std::vector<std::uint8_t> bytes;
    std::vector<png_bytep> rows;
};

inline void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}
// A null flush function would make libpng fall back to its default one, which treats the output
// pointer as a FILE.
inline void NoFlush(png_structp) {}

inline bool WriteFixture(png_structp png, png_infop info, const PngFixture& f, PngOut& out) {
    // libpng reports errors by a jump to this point, so it has to be set before the calls below.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    if (!f.paletteAlpha.empty())
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
    if (f.greyTransparent) {
        png_color_16 grey{};
        // Given at the image's own bit depth, not scaled to 8 bits.
        grey.gray = f.transparentGrey;
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    // Also runs the passes of an interlaced image, so the rows are always given whole.
    png_write_image(png, out.rows.data());
    png_write_end(png, info);
    return true;
}

} // namespace Detail

// Takes the fixture by value because libpng wants pointers to rows that are not const.
inline std::vector<std::uint8_t> WritePng(PngFixture fixture) {
    Detail::PngOut out;
    for (auto& row : fixture.rows) out.rows.push_back(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = Detail::WriteFixture(png, info, fixture, out);
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("the PNG fixture could not be written");
    return out.bytes;
}

} // namespace Engine::Testing
