#pragma once

#include <cstdint>

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// The first screen: title, sparks and the start button. Building it writes the saved game with its
// defaults on the first launch and rewinds an unfinished tutorial to its last checkpoint. The back
// key does not leave it; eight releases mark the whole tutorial as done (a hidden shortcut).
class LogoScene : public eng::Scene {
public:
    static eng::RefPtr<LogoScene> create();
    bool init() override;

    void InitLogo();
    // Registers onKeyReleased with a keyboard listener on this scene.
    void touchListen();
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // The start button: on touch ended the menu scene (with its loading overlay) fades in.
    void GameStart(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // Back-key releases since the scene was built.
    int32_t getBackKeyCount() const { return backKeyCount; }

    // From the eighth back-key release on, the tutorial flags are set.
    static constexpr int kBackKeysForShortcut = 8;
    static constexpr float kMenuFade = 0.2f;

protected:
    ~LogoScene() override = default;

private:
    void addNodes();
    void runAnimations();

    int32_t backKeyCount = 0;
};
