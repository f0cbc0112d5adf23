#include "ImageWriter.h"

#include <cstdio>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

namespace contentgen {
namespace {

bool endsWith(const std::string& s, const std::string& tail)
{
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
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // JPEG has no alpha: composite premultiplied pixels over black, which is what they already are.
            uint32_t p = src[x];
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(p & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fclose(f) == 0;
    return ok ? std::string() : "cannot write " + path;
}

} // namespace

std::string writeImage(cairo_surface_t* surface, const std::string& path, int jpegQuality)
{
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        return writeJpeg(surface, path, jpegQuality);
    }
    cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    return st == CAIRO_STATUS_SUCCESS ? std::string() : "cannot write " + path + ": " + cairo_status_to_string(st);
}

} // namespace contentgen
