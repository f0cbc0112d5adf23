#include "menus/SettingLayer.h"

#include <string>

#include "app/Audio.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "menus/PanelHost.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;
using BrightStyle = eng::ui::Widget::BrightStyle;

constexpr const char* kLayout = "Menu/SettingLayer.csb";
// Named in the log line of a widget missing from the layout.
constexpr const char* kScreen = "SettingLayer::initButton";
constexpr int kClickSound = 2;
constexpr int kMenuMusic = 1;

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
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile(kLayout);
    addChild(root, 1);
    eng::Node* band = findInLayout<eng::Node>(root, "Setting_Band", kScreen);
    eng::Node* inner = findInLayout<eng::Node>(band, "Setting_BG", kScreen);
    closeButton = findInLayout<eng::ui::Button>(band, "Setting_Close", kScreen);
    musicButton = findInLayout<eng::ui::Button>(inner, "Setting_Music", kScreen);
    soundButton = findInLayout<eng::ui::Button>(inner, "Setting_Sound", kScreen);
    Audio* audio = Audio::getInstance();
    if (closeButton) {
        closeButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { TurnBack(s, t); });
    }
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
        audio->musicOn = !audio->musicOn;
        if (musicButton) {
            musicButton->setBrightStyle(lookFor(audio->musicOn));
        }
        if (audio->musicOn) {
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
        audio->soundOn = !audio->soundOn;
        if (soundButton) {
            soundButton->setBrightStyle(lookFor(audio->soundOn));
        }
    }
}

void SettingLayer::TurnBack(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        Audio::getInstance()->playUIsound(kClickSound);
        // Also when the upgrade hub opened the panel: it sets no flag, so this changes nothing.
        MenuHost::settingoped = false;
    } else if (type == TouchType::ENDED) {
        closePanel();
    }
}
