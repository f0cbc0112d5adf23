#pragma once
// Draws an inventory entry's "draw" list of primitive operations onto a cairo context.
// Coordinates are picture pixels, y down from the top edge; colours are [r, g, b] or [r, g, b, a], 0-255.
#include <cairo.h>
#include <rapidjson/document.h>

#include <string>

namespace contentgen {

// Runs every operation of ops (an array) in order. Unknown operations are reported to stderr and skipped;
// errors are appended to error (one line each) so the caller can fail the run.
void paint(cairo_t* cr, const rapidjson::Value& ops, std::string& error);

} // namespace contentgen
