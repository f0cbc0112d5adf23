// The settings panel: the two switches of the sound manager, their looks, the music they start
// and stop, the silent clicks with sound off, and the close button.

#include <string>
#include <vector>

#include "DailyPanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "menus/SettingLayer.h"

namespace {

using BrightStyle = eng::ui::Widget::BrightStyle;

// Opens the panel as the menu or another screen would, and reaches the two switch flags through
// audio(). The tests rely on sounds() handing out what was recorded since its last call, so an
// expected list holds just the sounds of the step before it.
class SettingsTest : public DailyPanelTest {
protected:
    // Without a parent the panel opens as from the menu: the flag is set and the panel goes into
    // the menu at order 30. With a parent it goes there at order 5 and the flag stays as it was.
    eng::RefPtr<SettingLayer> open(eng::Node* parent = nullptr)
    {
        auto panel = SettingLayer::create();
        EXPECT_NE(panel, nullptr);
        if (parent == nullptr) {
            MenuHost::settingoped = true;
            menu->addChild(panel, 30);
        } else {
            parent->addChild(panel, 5);
        }
        app().step();
        // The result is dropped so that sounds recorded up to here, such as a playBGM() before the
        // opening, do not turn up in the test's first expectation.
        sounds();
        return panel;
    }
    static Audio& audio() { return *Audio::getInstance(); }
};

TEST_F(SettingsTest, TheLooksFollowTheFlagsAtEveryOpening)
{
    struct Case {
        bool music;
        bool sound;
    };
    // The flags are set before the panel is made, so its looks can come from nothing but them. On
    // is NORMAL and off is HIGHLIGHT: {false, true} expects a highlighted music button beside a
    // normal sound button.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        audio().musicOn = c.music;
        audio().soundOn = c.sound;
        auto panel = open();
        EXPECT_EQ(panel->getMusicButton()->getBrightStyle(), c.music ? BrightStyle::NORMAL : BrightStyle::HIGHLIGHT);
        EXPECT_EQ(panel->getSoundButton()->getBrightStyle(), c.sound ? BrightStyle::NORMAL : BrightStyle::HIGHLIGHT);
        panel->removeFromParent();
    }
    EXPECT_EQ(missingContent(), 0);
}

TEST_F(SettingsTest, TheMusicSwitchStopsAndRestartsTheMenuMusic)
{
    // Gives the switch some music to stop; open() then discards the entry this leaves.
    audio().playBGM(1);
    auto panel = open();
    eng::ui::Button* music = panel->getMusicButton();

    press(music);
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
    EXPECT_TRUE(audio().musicOn) << "the switch acts on release";
    release(music);
    EXPECT_FALSE(audio().musicOn);
    EXPECT_EQ(sounds(), std::vector<std::string>{"stop music"});
    EXPECT_FALSE(app().audio().isMusicPlaying());
    EXPECT_EQ(music->getBrightStyle(), BrightStyle::HIGHLIGHT);

    tap(music);
    EXPECT_TRUE(audio().musicOn);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"effect Sounds/btn_2.mp3", "music Sounds/UIBGM.mp3 loop"}));
    EXPECT_EQ(music->getBrightStyle(), BrightStyle::NORMAL);

    // Reopened, the panel shows the switch as it was left.
    tap(music);
    // The tap above left the music off and the sound untouched, so the new panel must show one
    // button highlighted and the other normal.
    panel->removeFromParent();
    auto again = open();
    EXPECT_EQ(again->getMusicButton()->getBrightStyle(), BrightStyle::HIGHLIGHT);
    EXPECT_EQ(again->getSoundButton()->getBrightStyle(), BrightStyle::NORMAL);
}

TEST_F(SettingsTest, WithSoundOffEveryClickIsSilentTheOneThatSwitchesItBackToo)
{
    auto panel = open();
    eng::ui::Button* sound = panel->getSoundButton();
    // The click is played before the flag flips: switching the sound off is still heard, switching
    // it on again is not.
    tap(sound);
    EXPECT_FALSE(audio().soundOn);
    EXPECT_EQ(sound->getBrightStyle(), BrightStyle::HIGHLIGHT);
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});

    // The music switch clicks silently but still starts and stops the music.
    tap(panel->getMusicButton());
    EXPECT_EQ(sounds(), std::vector<std::string>{"stop music"});
    tap(panel->getMusicButton());
    EXPECT_EQ(sounds(), std::vector<std::string>{"music Sounds/UIBGM.mp3 loop"});

    tap(sound);
    EXPECT_TRUE(audio().soundOn);
    EXPECT_TRUE(sounds().empty()) << "the click came before the flag changed";
    EXPECT_EQ(sound->getBrightStyle(), BrightStyle::NORMAL);

    tap(sound);
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
}

TEST_F(SettingsTest, CloseClearsTheFlagOnPressAndEmptiesThePanelOnRelease)
{
    auto panel = open();
    press(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::settingoped);
    EXPECT_EQ(sounds(), std::vector<std::string>{"effect Sounds/btn_2.mp3"});
    EXPECT_GT(panel->getChildrenCount(), 0u);
    release(panel->getCloseButton());
    // Closing takes out the panel's children but not the panel itself, which stays in the menu as
    // an empty node.
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getParent(), menu.get());
}

// The upgrade hub adds the panel to its layout root and sets no flag; the switches work the same.
TEST_F(SettingsTest, OpenedOutsideTheMenuTheSwitchesWorkTheSame)
{
    auto hubRoot = eng::Node::create();
    menu->addChild(hubRoot);
    audio().musicOn = false;
    auto panel = open(hubRoot);
    tap(panel->getMusicButton());
    EXPECT_TRUE(audio().musicOn);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"effect Sounds/btn_2.mp3", "music Sounds/UIBGM.mp3 loop"}));
    // open() with a parent leaves this flag alone, so it is raised by hand to see the close button
    // clear it.
    MenuHost::settingoped = true;
    tap(panel->getCloseButton());
    EXPECT_FALSE(MenuHost::settingoped);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getParent(), hubRoot.get());
}

TEST_F(SettingsTest, Shot)
{
    // Set before the opening, so that the first picture has the sound button in its off look.
    audio().soundOn = false;
    auto panel = open();
    shot("settings.png");
    EXPECT_TRUE(notBlank(app()));
    EXPECT_TRUE(seenAt(app(), panel->getMusicButton()));
    EXPECT_TRUE(seenAt(app(), panel->getSoundButton()));
    EXPECT_TRUE(seenAt(app(), panel->getCloseButton()));
    // The switch that is off shows its other look.
    const Frame off = Frame::of(app());
    // The style is set directly instead of by a tap, so the button's two looks are all that is
    // compared within its box.
    audio().soundOn = true;
    panel->getSoundButton()->setBrightStyle(eng::ui::Widget::BrightStyle::NORMAL);
    app().step(1);
    EXPECT_GT(Frame::of(app()).differing(off, screenBox(panel->getSoundButton())), 100u);
    EXPECT_EQ(missingContent(), 0);
}

} // namespace
