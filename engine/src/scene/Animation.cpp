/*
 * Builds animations from sprite frames, a delay and a loop count. Frames come from numbered names
 * looked up in SpriteFrameCache, from a ready list, or one at a time from image files, and both
 * the name factory and clone() go through createWithSpriteFrames().
 */
#include "engine/scene/Animation.h"

#include <cstdio>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng {

RefPtr<Animation> Animation::create() { return makeRef<Animation>(); }

RefPtr<Animation> Animation::createWithFrameNames(const char* pattern, int first, int last, float delayPerUnit)
{
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    RefVector<SpriteFrame> frames;
    char name[128];
    // Both ends are included: "run_%02d.png" from 1 to 3 looks up run_01.png, run_02.png and
    // run_03.png. If first is above last, the animation has no frames.
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern, i);
        frames.emplace_back(cache.getSpriteFrameByName(name));
    }
    return createWithSpriteFrames(frames, delayPerUnit);
}

RefPtr<Animation> Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerUnit,
                                                    unsigned loops)
{
    return makeRef<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const RefVector<SpriteFrame>& frames, float delayPerUnit, unsigned loops)
{
    frames_ = frames;
    delay_ = delayPerUnit;
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrameWithFile(const std::string& file)
{
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(TextureCache::getInstance().addImage(file));
    if (frame) {
        frame->setName(file);
    }
    frames_.push_back(frame);
}

RefPtr<Animation> Animation::clone() const
{
    RefPtr<Animation> a = createWithSpriteFrames(frames_, delay_, loops_);
    // The factory takes no such flag, so it is carried over separately. The copy has its own list
    // but shares the frame objects.
    a->setRestoreOriginalFrame(restore_);
    return a;
}

}  // namespace eng
