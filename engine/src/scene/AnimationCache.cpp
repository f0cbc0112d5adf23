/*
 * Keeps animations by name and stamps each with the texture cache's current use stamp when it is
 * stored or fetched. releaseUnused() compares these stamps to drop the idle ones.
 */
#include "engine/scene/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace eng {

AnimationCache& AnimationCache::getInstance()
{
    // Allocated and not deleted, so no destructor releases the animations while other statics are
    // being torn down at exit.
    static auto* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        ENG_LOGW("animations: nothing to store under %s", name.c_str());
        return;
    }
    animations_[name] = Entry{animation, TextureCache::getInstance().currentUseStamp()};
}

Animation* AnimationCache::getAnimation(const std::string& name)
{
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        it->second.used = TextureCache::getInstance().currentUseStamp();
        return it->second.animation.get();
    }
    if (reported_.insert(name).second) {
        ENG_LOGW("animations: no animation named %s", name.c_str());
    }
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAllAnimations() { animations_.clear(); }

size_t AnimationCache::releaseUnused(uint64_t usedBefore)
{
    size_t released = 0;
    for (auto it = animations_.begin(); it != animations_.end();) {
        // A count of 1 means that just the cache holds the animation. The stamp must be strictly
        // older: with usedBefore at 10, a stamp of 9 is released and 10 stays.
        if (it->second.animation->getReferenceCount() == 1 && it->second.used < usedBefore) {
            it = animations_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace eng
