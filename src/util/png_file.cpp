/*
 * Converts between packed 32-bit pixels and PNG data through two libpng interfaces. Writing to a
 * file goes row by row through the lower-level calls, whose errors come back by longjmp; encoding
 * to memory and reading use png_image calls, which return zero on failure. The functions share no
 * state, and both output paths accept a pixel vector longer than the picture and ignore the
 * surplus.
 */
#include "util/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace jex::util {

bool WritePng(const std::string& fileName, int width, int height, const std::vector<uint32_t>& pixels) {
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) return false;
    bool ok = WritePng(f, width, height, pixels);
    // fclose comes first in the expression so that the file is closed even when ok is false. It
    // also flushes buffered bytes, so its failure counts as a failed write.
    return (std::fclose(f) == 0) && ok;
}

bool WritePng(std::FILE* f, int width, int height, const std::vector<uint32_t>& pixels) {
    // The cast comes before the multiplication, which would otherwise be done in int: 50000 by
    // 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Built before setjmp so that the jump back does not skip its construction, and the return
    // below frees it normally.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // setjmp gives 0 at first; a libpng error in the calls below returns here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // The casts keep the low eight bits: 0x123456 is stored as 0x12, 0x34, 0x56, and bits
            // 24 to 31 are dropped.
            row[x * 3] = static_cast<uint8_t>(p >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::ferror(f) == 0;
}

std::vector<uint8_t> EncodePngWithAlpha(int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        rgba[i * 4] = static_cast<uint8_t>(pixels[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
        // Opacity moves from the top byte to the last place: 0x80FF0000 becomes FF 00 00 80.
        rgba[i * 4 + 3] = static_cast<uint8_t>(pixels[i] >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Asked for the size first, then written into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

bool ReadPng(const std::string& fileName, int& width, int& height, std::vector<uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fileName.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which depends on it; libpng converts grey or palette
    // pictures to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The outputs are touched only after decoding succeeds, so a failed read leaves the caller's
    // values as they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (uint32_t(buffer[i * 3]) << 16) | (uint32_t(buffer[i * 3 + 1]) << 8) | buffer[i * 3 + 2];
    }
    return true;
}

}  // namespace jex::util
