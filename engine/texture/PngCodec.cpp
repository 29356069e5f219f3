/*
 * Converts between 8-bit pixel arrays and PNG bytes through libpng. Encode lays the pixels out as
 * top-down byte rows, and WriteImage compresses them into EncodeState::out through WriteData.
 * Decode checks the signature, ReadImage pulls bytes through ReadData into a top-down RGBA buffer,
 * and Decode then copies that into bottom-up pixels. In both directions OnError stores the message
 * in the state's ErrorText and jumps back to the setjmp in ReadImage or WriteImage, which returns
 * false so that the caller can report the text.
 */
#include "engine/texture/PngCodec.h"

#include "engine/texture/Texture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

// libpng reports errors by longjmp. Each function that calls setjmp below keeps no C++ object of its own:
// everything with a destructor lives in a state struct owned by its caller, and the libpng callbacks hold none,
// so a jump skips no destructor and leaves no object indeterminate.

namespace Engine {
namespace {

// A fixed array, so recording an error needs no allocation and still works when memory has run
// out.
struct ErrorText {
    char message[256] = {};
};

// Must not return, since libpng does not expect to continue after an error. The text is copied
// before the jump because the message may live in a libpng stack frame; snprintf cuts it to 255
// characters and terminates it.
void OnError(png_structp png, png_const_charp message) {
    if (auto* text = static_cast<ErrorText*>(png_get_error_ptr(png)))
        std::snprintf(text->message, sizeof text->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// Drops warnings; passing this handler keeps libpng from printing them to stderr by default.
void OnWarning(png_structp, png_const_charp) {}

void SetError(std::string* error, const char* message) {
    if (error) *error = message;
}

// --- decoding

struct ReadSource {
    // A view of the caller's bytes, not a copy, so they must stay valid for the whole decode.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // Stays at or below size; the bounds check in ReadData relies on that.
    std::size_t offset = 0;
};

struct DecodeState {
    ErrorText error;
    ReadSource source;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba; // rows top to bottom, as in the file
    // One pointer per row into rgba, so rgba must not be resized once these are set.
    std::vector<png_bytep> rows;
};

void ReadData(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    // Comparing with the remainder, not adding length to offset, rules out an overflow in the sum.
    if (length > source->size - source->offset) png_error(png, "the data ends before the image does");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Deflate expands at most about 1032:1, so a header claiming far more pixels than its data can hold is damaged;
// refusing it early avoids allocating for an image that cannot come.
bool PlausibleSize(png_uint_32 width, png_uint_32 height, int channels, int bitDepth, std::size_t dataSize) {
    // Rounds a row up to whole bytes and adds PNG's filter byte. For 1000 x 1000 at 4 channels of
    // 8 bits, a row is 4001 bytes and the image 4,001,000, so at least 3634 bytes of data are
    // needed to pass. The 64-bit arithmetic cannot overflow with sides limited to
    // Texture::MaxSize.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * channels * bitDepth + 7) / 8 + 1;
    const std::uint64_t rawBytes = rowBytes * height;
    return rawBytes <= static_cast<std::uint64_t>(dataSize) * 1100 + 4096;
}

bool ReadImage(png_structp png, png_infop info, DecodeState& state) {
    // A libpng error in the calls below lands here a second time. Nothing but the return runs
    // then, so no local changed after setjmp is read.
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &state.source, ReadData);
    // Makes png_read_info itself refuse a side above MaxSize, before the size arithmetic below
    // uses it.
    png_set_user_limits(png, Texture::MaxSize, Texture::MaxSize);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // Both size checks come before the buffers are resized, so a small file with a huge header
    // costs no large allocation.
    if (!PlausibleSize(width, height, png_get_channels(png, info), bitDepth, state.source.size))
        png_error(png, "the image is larger than its data");
    if (static_cast<std::uint64_t>(width) * height * 4 > PngCodec::kMaxDecodedBytes)
        png_error(png, "the image has more pixels than the decoding budget (64 MiB of RGBA)");

    // A tRNS chunk gives transparency to an image without an alpha channel. png_set_expand turns
    // it into real alpha, so opaque filler is added just when neither source exists.
    state.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png); // palette to RGB, low-depth grey to 8 bits, a transparent colour to alpha
    // Scales 16-bit samples with rounding instead of dropping the low byte: 0x00FF becomes 1, not
    // 0.
    png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!state.hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // An interlaced image comes in several passes over the same rows; png_read_image makes them
    // all, which needs the whole image in memory.
    png_set_interlace_handling(png);
    // Applies the transformations requested above to info; without it the row size checked next
    // would still describe the file's own layout.
    png_read_update_info(png, info);
    // libpng writes this many bytes through each row pointer, so a row of any other size would not
    // fit the spacing of the buffer.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");

    state.width = width;
    state.height = height;
    // May throw bad_alloc, which Decode catches; no libpng frame lies between the two.
    state.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = state.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, state.rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data is also refused.
    png_read_end(png, nullptr);
    return true;
}

// Frees the libpng handles on every way out of Decode. It is declared after the state there and so
// destroyed first, while the error text and source that libpng points to still exist.
struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// --- encoding

struct EncodeState {
    ErrorText error;
    std::vector<std::uint8_t> out;
};

// An exception must not unwind through libpng's C frames, so a failed insert becomes a libpng
// error instead.
void WriteData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        state->out.insert(state->out.end(), data, data + length);
    } catch (...) {
        failed = true;
    }
    // Outside the handler: jumping out of a catch block would leave the exception half handled.
    if (failed) png_error(png, "out of memory");
}

// Output goes straight to a vector, so there is nothing to flush. Passing a null callback would
// make libpng use its default one, which treats the io pointer as a FILE.
void FlushData(png_structp) {}

// Each row must hold width x 4 bytes with alpha or width x 3 without, matching the colour type set
// here.
bool WriteImage(png_structp png, png_infop info, EncodeState& state, png_uint_32 width, png_uint_32 height,
                bool withAlpha, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, WriteData, FlushData);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructs() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(std::int32_t width, std::int32_t height, std::span<const Color32> pixels,
                                           bool withAlpha, std::string* error) {
    if (width < 1 || height < 1 || width > Texture::MaxSize || height > Texture::MaxSize) {
        SetError(error, "the image size is out of range");
        return {};
    }
    // The range check above makes these casts lossless and keeps the products below within 1 GiB.
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    if (pixels.size() != w * h) {
        SetError(error, "the pixel count does not match the size");
        return {};
    }

    const std::size_t channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes(w * h * channels);
    std::vector<png_bytep> rows(h);
    // Flips the image: with h = 3, output rows 0, 1 and 2 come from source rows 2, 1 and 0.
    for (std::size_t row = 0; row < h; ++row) {
        // The file's first row is the texture's top one.
        const Color32* source = pixels.data() + (h - 1 - row) * w;
        std::uint8_t* out = bytes.data() + row * w * channels;
        rows[row] = out;
        for (std::size_t x = 0; x < w; ++x) {
            *out++ = source[x].r;
            *out++ = source[x].g;
            *out++ = source[x].b;
            if (withAlpha) *out++ = source[x].a;
        }
    }

    EncodeState state;
    WriteStructs structs;
    structs.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.error, OnError, OnWarning);
    if (structs.png) structs.info = png_create_info_struct(structs.png);
    if (!structs.png || !structs.info) {
        SetError(error, "libpng could not start");
        return {};
    }
    if (!WriteImage(structs.png, structs.info, state, static_cast<png_uint_32>(width),
                    static_cast<png_uint_32>(height), withAlpha, rows.data())) {
        SetError(error, state.error.message);
        return {};
    }
    // A member is not moved implicitly on return, so without std::move the whole file would be
    // copied.
    return std::move(state.out);
}

std::optional<PngImage> PngCodec::Decode(std::span<const std::uint8_t> data, std::string* error) {
    // The length test comes first because png_sig_cmp reads all 8 bytes.
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        SetError(error, "not a PNG image");
        return std::nullopt;
    }
    DecodeState state;
    // Starts at offset 0, as libpng reads the signature again itself.
    state.source = {data.data(), data.size(), 0};
    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.error, OnError, OnWarning);
    if (structs.png) structs.info = png_create_info_struct(structs.png);
    if (!structs.png || !structs.info) {
        SetError(error, "libpng could not start");
        return std::nullopt;
    }
    bool read = false;
    // Catches the buffer allocations in ReadImage and reports them through the same message as
    // libpng errors.
    try {
        read = ReadImage(structs.png, structs.info, state);
    } catch (const std::bad_alloc&) {
        std::snprintf(state.error.message, sizeof state.error.message, "%s", "out of memory");
    }
    if (!read) {
        SetError(error, state.error.message);
        return std::nullopt;
    }

    PngImage image;
    image.width = static_cast<std::int32_t>(state.width);
    image.height = static_cast<std::int32_t>(state.height);
    image.hasAlpha = state.hasAlpha;
    const std::size_t w = state.width;
    const std::size_t h = state.height;
    image.pixels.resize(w * h);
    // Undoes the file's top-down order: the first decoded row becomes the last row of pixels.
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* in = state.rgba.data() + row * w * 4;
        Color32* out = image.pixels.data() + (h - 1 - row) * w;
        for (std::size_t x = 0; x < w; ++x, in += 4) out[x] = Color32(in[0], in[1], in[2], in[3]);
    }
    return image;
}

} // namespace Engine
