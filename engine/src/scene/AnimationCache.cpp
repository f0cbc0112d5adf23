#include "engine/scene/AnimationCache.h"

#include "engine/base/Log.h"

namespace eng {

AnimationCache& AnimationCache::getInstance()
{
    static auto* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        ENG_LOGW("animations: nothing to store under %s", name.c_str());
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name)
{
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        return it->second.get();
    }
    if (reported_.insert(name).second) {
        ENG_LOGW("animations: no animation named %s", name.c_str());
    }
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAllAnimations() { animations_.clear(); }

}  // namespace eng
