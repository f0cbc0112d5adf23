// Sprite sheet reader under libFuzzer: any bytes must parse or fail cleanly, and whatever
// frames come out must be usable by the frame cache and a sprite.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        eng::log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;

    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::SpriteSheet sheet;
    std::string error;
    if (!eng::parseSpriteSheet(text, sheet, error)) {
        return 0;
    }
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    cache.addSpriteFrames(sheet, nullptr, "fuzz.plist");
    if (!sheet.frames.empty()) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(sheet.frames.front().name);
        sprite->setFlippedX(true);
        (void)sprite->getBoundingBox();
    }
    cache.removeSpriteFramesFromFile("fuzz.plist");
    return 0;
}
