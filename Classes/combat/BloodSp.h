#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

// The splash a dying zombie leaves on the map: it lies there for 5 s, fades out over 1 s and
// removes itself.
class BloodSp : public eng::Sprite {
public:
    BloodSp() = default;

    // name: a blood frame of the loaded sheet; text is not used. Null when the sprite cannot be
    // initialised.
    static eng::RefPtr<BloodSp> createBlood(const std::string& name, const std::string& text = "");
    bool initBlood(const std::string& name);
    void update(float dt) override;

    bool isFading() const { return fading; }
    float getElapsed() const { return elapsed; }

protected:
    ~BloodSp() override = default;

private:
    float lifetime = 5.0f;
    float elapsed = 0;
    bool fading = false;
};
