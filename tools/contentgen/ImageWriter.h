#pragma once
// Writes cairo image surfaces to PNG (unfiltered rows, straight alpha) or JPEG files (the format follows the file
// name's ending).
#include <cairo.h>

#include <string>

namespace contentgen {

// Returns an empty string on success, else a description of the failure.
std::string writeImage(cairo_surface_t* surface, const std::string& path, int jpegQuality = 90);

} // namespace contentgen
