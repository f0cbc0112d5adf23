#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Animation.h"

namespace eng {

// Animations stored by name. One for the program. A scene change releases the animations nobody
// else holds and nobody stored or asked for since the change began (see TextureCache): a scene
// stores the animations it plays again when it is built again.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Stores (or replaces) an animation under a name; the cache holds it.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged once per name) when nothing is stored under the name.
    Animation* getAnimation(const std::string& name);
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return animations_.size(); }

    // Drops the animations only this cache holds whose last use has a stamp before usedBefore;
    // returns how many went.
    size_t releaseUnused(uint64_t usedBefore);

private:
    AnimationCache() = default;

    struct Entry {
        RefPtr<Animation> animation;
        uint64_t used = 0;
    };
    std::unordered_map<std::string, Entry> animations_;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
