/*
 * Writes a cairo image surface to disk as JPEG or PNG, chosen by the ending of the file name. Both
 * ways flush the surface, read its 32-bit pixels directly and reorder them into the bytes the
 * library expects. PNG is split in two: writePng converts the pixels into a vector, and encodePng
 * runs libpng, whose error jumps must not pass over C++ destructors. Errors come back as text, and
 * an empty string means success.
 */
#include "ImageWriter.h"

#include <cstdio>
#include <cstdint>
#include <vector>

#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

namespace contentgen {
namespace {

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length test comes first, so the subtraction cannot wrap. Case counts: a name ending in
    // ".JPG" does not match and is written as PNG.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string writeJpeg(cairo_surface_t* surface, const std::string& path, int quality)
{
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return "cannot open " + path;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Chooses its settings from in_color_space, so that field has to be set first; the quality
    // call then adjusts the tables made here.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The stride is in bytes and may exceed w * 4, so rows are found through it and not
        // through the width.
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // JPEG has no alpha: composite premultiplied pixels over black, which is what they already are.
            uint32_t p = src[x];
            // Shifts on the whole pixel do not depend on the machine's byte order: 0x80402010
            // gives red 0x40, green 0x20, blue 0x10.
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(p & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered data may reach the disk only now, so a full disk can show up as a failing fclose.
    bool ok = std::fclose(f) == 0;
    return ok ? std::string() : "cannot write " + path;
}

// libpng reports errors by jumping back here, so nothing in this function may need destroying.
bool encodePng(FILE* f, const unsigned char* rgba, int w, int h)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // If png is null, info is null too, so one test covers both failures.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Gives 0 on the first pass and non-zero when libpng jumps back after an error. The pointers
    // are set before this and not changed until they are destroyed, so their values still hold
    // after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Unfiltered rows: the atlases are mostly runs of transparent pixels, which deflate packs as well on its own,
    // and the game decodes them at start-up much faster than rows filtered against their neighbours.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string writePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Without an alpha channel the top byte of a pixel is undefined, so such surfaces are written
    // with alpha 255.
    bool opaque = cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32;
    // Cairo keeps colours premultiplied by alpha; PNG stores them straight, rounded as cairo's own writer does.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* dst = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, dst += 4) {
            uint32_t p = src[x];
            uint32_t a = opaque ? 255 : p >> 24;
            // A fully transparent pixel has no colour to recover, and the division below needs a
            // non-zero alpha.
            if (a == 0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                // Divides the alpha out again, with a / 2 added to round to nearest: v = 64 and a
                // = 128 give (16320 + 64) / 128 = 128. Premultiplied colours do not exceed alpha,
                // so the result stays within 255.
                dst[c] = static_cast<unsigned char>((v * 255 + a / 2) / a);
            }
            dst[3] = static_cast<unsigned char>(a);
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return "cannot open " + path;
    }
    bool ok = encodePng(f, rgba.data(), w, h);
    // fclose stands first in the condition, so the file is closed even when encoding failed.
    ok = std::fclose(f) == 0 && ok;
    return ok ? std::string() : "cannot write " + path;
}

} // namespace

// Names without a JPEG ending get PNG data whatever their extension, and jpegQuality then has no
// effect.
std::string writeImage(cairo_surface_t* surface, const std::string& path, int jpegQuality)
{
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        return writeJpeg(surface, path, jpegQuality);
    }
    return writePng(surface, path);
}

} // namespace contentgen
