#pragma once

#include "engine/ui/Button.h"
#include "menus/MenuPanel.h"

// The settings panel: the music and sound switches of Audio and a close button. A switch shows
// the normal look while its flag is on and the highlighted look while it is off. The flags are
// not saved: every start begins with both on. A modal panel (MenuPanel); its close button lowers
// MenuLayer::settingoped.
class SettingLayer : public MenuPanel {
public:
    static eng::RefPtr<SettingLayer> create();

    // Loads the layout, finds the buttons, attaches the handlers and sets the two looks.
    void initButton() override;

    // Each clicks on the press and acts on release.
    void MusicTurn(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void SoundTurn(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    eng::ui::Button* getMusicButton() const { return musicButton.get(); }
    eng::ui::Button* getSoundButton() const { return soundButton.get(); }

protected:
    ~SettingLayer() override = default;

private:
    eng::RefPtr<eng::ui::Button> musicButton;
    eng::RefPtr<eng::ui::Button> soundButton;
};
