#pragma once
// Packs frame pictures into one atlas picture and describes them as an XML property list.
#include <cairo.h>

#include <string>
#include <vector>

namespace contentgen {

struct AtlasFrame {
    std::string name;
    int width = 0;
    int height = 0;
    cairo_surface_t* picture = nullptr; // owned by the caller
    int x = 0;                          // placement in the atlas, filled by packAtlas
    int y = 0;
};

// Places every frame (never rotated) on shelves, tallest first, names breaking ties so the result never
// depends on input order quirks. Returns the atlas, owned by the caller, or null when a frame cannot fit.
cairo_surface_t* packAtlas(std::vector<AtlasFrame>& frames, int maxWidth, std::string& error);

// The property list text for the packed frames; textureFile is the atlas file name beside the list.
std::string plistText(const std::vector<AtlasFrame>& frames, int atlasWidth, int atlasHeight,
                      const std::string& textureFile);

} // namespace contentgen
