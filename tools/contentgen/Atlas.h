#pragma once
// Trims frame pictures to what they show, packs them into one atlas picture and describes them as an XML
// property list.
#include <cairo.h>

#include <string>
#include <vector>

namespace contentgen {

struct AtlasFrame {
    std::string name;
    int sourceWidth = 0; // the frame's logical size, what a sprite showing it measures
    int sourceHeight = 0;
    cairo_surface_t* picture = nullptr; // owned by the caller; after trimFrame it holds only the trimmed part
    int trimX = 0;                      // the picture's place inside the source box, y down; set by trimFrame
    int trimY = 0;
    int width = 0; // the picture's size, the source size until trimFrame crops it
    int height = 0;
    int x = 0; // placement in the atlas, filled by packAtlas
    int y = 0;
};

// Crops the frame's picture to the bounding box of its pixels with alpha above zero, at least 1 x 1 (the
// top-left pixel when nothing shows), replacing (and destroying) the full-size picture.
void trimFrame(AtlasFrame& frame);

// Places every frame (never rotated) on shelves, tallest first, each on the first shelf with room, names breaking
// ties so the result never depends on input order quirks; the atlas width is the one, up to maxWidth, that gives
// the smallest area. Returns the atlas, owned by the caller, or null when the frames cannot fit.
cairo_surface_t* packAtlas(std::vector<AtlasFrame>& frames, int maxWidth, std::string& error);

// The property list text for the packed frames; textureFile is the atlas file name beside the list.
std::string plistText(const std::vector<AtlasFrame>& frames, int atlasWidth, int atlasHeight,
                      const std::string& textureFile);

} // namespace contentgen
