/*
 * Shows the music and sound switches and applies a change at once. The state lives in the shared
 * Audio object: initButton reads musicOn and soundOn to give the buttons their look, and the
 * handlers flip the same flags and redraw. Both handlers click on the press and switch on the
 * release; other touch events do nothing, so a press that ends as a cancel clicks without
 * switching.
 */
#include "menus/SettingLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "menus/LayoutLookup.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;
using BrightStyle = eng::ui::Widget::BrightStyle;

constexpr const char* kLayout = "Menu/SettingLayer.csb";
// Named in the log line of a widget missing from the layout.
constexpr const char* kScreen = "SettingLayer::initButton";
constexpr int kClickSound = 2;
constexpr int kMenuMusic = 1;

// The highlighted look stands for "off" here, not for a pressed button. Both the opening and the
// handlers take the look from this function, so they cannot disagree.
BrightStyle lookFor(bool on)
{
    return on ? BrightStyle::NORMAL : BrightStyle::HIGHLIGHT;
}

} // namespace

eng::RefPtr<SettingLayer> SettingLayer::create()
{
    return eng::makeRef<SettingLayer>();
}

void SettingLayer::initButton()
{
    // Also when the upgrade hub opened the panel: it sets no flag, so lowering it changes nothing.
    openFlag = &MenuHost::settingoped;
    eng::Node* root = addLayout(kLayout, 1);
    // The nesting matters for the lookups: the close button is searched for in the band, the two
    // switches in the inner node within it.
    eng::Node* band = findInLayout<eng::Node>(root, "Setting_Band", kScreen);
    eng::Node* inner = findInLayout<eng::Node>(band, "Setting_BG", kScreen);
    attachCloseButton(band, "Setting_Close", kScreen);
    musicButton = findInLayout<eng::ui::Button>(inner, "Setting_Music", kScreen);
    soundButton = findInLayout<eng::ui::Button>(inner, "Setting_Sound", kScreen);
    Audio* audio = Audio::getInstance();
    // A switch missing from the layout is skipped, and the other one still works.
    if (musicButton) {
        musicButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { MusicTurn(s, t); });
        musicButton->setBrightStyle(lookFor(audio->musicOn));
    }
    if (soundButton) {
        soundButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { SoundTurn(s, t); });
        soundButton->setBrightStyle(lookFor(audio->soundOn));
    }
}

void SettingLayer::MusicTurn(eng::Ref* /*sender*/, TouchType type)
{
    Audio* audio = Audio::getInstance();
    if (type == TouchType::BEGAN) {
        audio->playUIsound(kClickSound);
    } else if (type == TouchType::ENDED) {
        // Flipped first, since the look and the choice between starting and stopping the music
        // below both read the new value.
        audio->musicOn = !audio->musicOn;
        if (musicButton) {
            musicButton->setBrightStyle(lookFor(audio->musicOn));
        }
        if (audio->musicOn) {
            // Switching on starts track 1 by number; whatever played before the music was switched
            // off is not remembered here.
            audio->playBGM(kMenuMusic);
        } else {
            audio->stopBGM();
        }
    }
}

void SettingLayer::SoundTurn(eng::Ref* /*sender*/, TouchType type)
{
    Audio* audio = Audio::getInstance();
    if (type == TouchType::BEGAN) {
        // Played before the flag changes: switching sound back on is itself silent.
        audio->playUIsound(kClickSound);
    } else if (type == TouchType::ENDED) {
        // Unlike the music switch, this one starts and stops nothing: the flag and the button's
        // look are all that change.
        audio->soundOn = !audio->soundOn;
        if (soundButton) {
            soundButton->setBrightStyle(lookFor(audio->soundOn));
        }
    }
}
