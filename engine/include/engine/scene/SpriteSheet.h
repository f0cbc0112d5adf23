#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace eng {

// One frame of a sprite sheet as written in its property list.
struct SpriteSheetFrame {
    std::string name;
    Rect rect;  // region in the texture, pixels, origin top left; unrotated size
    bool rotated = false;
    Vec2 offset;
    Rect sourceColorRect;
    Size sourceSize;
};

// A sprite sheet's description: its frames in file order and its metadata.
struct SpriteSheet {
    std::vector<SpriteSheetFrame> frames;
    std::string textureFileName;  // as written; empty when the sheet names none
    Size size;
    int format = 0;
};

// Reads a sheet from the text of its XML property list. Frames whose entries are malformed are
// skipped with a log line; false (with the reason in error) when the document itself is not a
// readable sheet. Never throws.
bool parseSpriteSheet(std::string_view text, SpriteSheet& out, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}" as written in sheets; false when malformed.
bool parseSheetPoint(std::string_view text, float& x, float& y);
bool parseSheetRect(std::string_view text, Rect& out);

}  // namespace eng
