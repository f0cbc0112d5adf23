#pragma once

#include <array>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

// The overlay that covers a freshly built menu scene for its first seconds: a black full-screen
// button takes every touch while a runner and the bouncing word "loading" play. After 3.0 s the
// animations go, the cover fades out over 0.6 s, the music of the screen below starts and the
// overlay empties itself (the empty layer stays until its scene goes).
class LoadingLayer : public eng::Layer {
public:
    static eng::RefPtr<LoadingLayer> create();
    bool init() override;

    void InitLoading();
    // The exit sequence, run once 3.0 s after InitLoading.
    void DestorySelf(float dt);
    // Stops and removes the runner and the letters, and removes the glow.
    void LoadingStop();

    static constexpr float kShowTime = 3.0f;
    static constexpr float kCoverFade = 0.6f;
    static constexpr int kLetterCount = 7;

    // Not owned (children of the overlay); null once removed.
    eng::ui::Button* cover = nullptr;
    eng::Sprite* runner = nullptr;
    std::array<eng::Sprite*, kLetterCount> letters{};
    eng::Sprite* glow = nullptr;

protected:
    ~LoadingLayer() override = default;

private:
    void startMusicAndEmpty();
};
