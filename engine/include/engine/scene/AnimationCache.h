#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Animation.h"

namespace eng {

// Animations stored by name. One for the program.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Stores (or replaces) an animation under a name; the cache holds it.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged once per name) when nothing is stored under the name.
    Animation* getAnimation(const std::string& name);
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> animations_;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
