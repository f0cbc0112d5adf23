/*
 * Shows the levels of the chosen map, with their grades and a pulsing marker on the newest open
 * one, and starts the level the player taps. initButton collects the buttons, grades and markers,
 * then unlocklevel works out openCount from the mode's progress and sets their state. update reads
 * openCount in each frame to pulse the marker. A tap goes through its Level_ handler to choose,
 * which stores the level and fades to the hub scene.
 */
#include "menus/LevelLayer.h"

#include <string>

#include "battle/NewPlayerGuide.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "menus/MenuPages.h"
#include "panels/PanelHost.h"
#include "menus/ModeProgress.h"
#include "services/Audio.h"
#include "services/SceneChain.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr const char* kScreen = "LevelLayer";
constexpr int kClickSound = 2;
constexpr int kPointerZ = 100;
// Grades 1 to 7 as pictures.
const char* const kGradeFrames[] = {"F.png", "E.png", "D.png", "C.png", "B.png", "A.png", "S.png"};

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

} // namespace

eng::RefPtr<LevelLayer> LevelLayer::create()
{
    return eng::makeRef<LevelLayer>();
}

bool LevelLayer::init()
{
    // The pulse starts at full brightness and first gets darker.
    brightness = 255;
    fading = true;
    animationOn = true;
    if (!MenuPanel::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void LevelLayer::initButton()
{
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile("Menu/LevelLayer.csb");
    addChild(root, 1);
    eng::Node* frame = findInLayout<eng::Node>(root, "FrameSprite_Level", kScreen);
    using Handler = void (LevelLayer::*)(eng::Ref*, TouchType);
    // Entry i handles level i + 1, in the same order as the names built in the loop below.
    const Handler handlers[kLevels] = {&LevelLayer::Level_1, &LevelLayer::Level_2, &LevelLayer::Level_3,
                                       &LevelLayer::Level_4, &LevelLayer::Level_5, &LevelLayer::Level_6};
    for (int i = 0; i < kLevels; ++i) {
        std::string n = std::to_string(i + 1);
        buttons[i] = findInLayout<eng::ui::Button>(frame, "SelectLevelBG_" + n, kScreen);
        // Without its button a level has no grade or marker either, as both are searched for under
        // the button. The rest of the code accepts these nulls.
        if (!buttons[i]) {
            continue;
        }
        Handler h = handlers[i];
        buttons[i]->addTouchEventListener([this, h](eng::Ref* s, TouchType t) { (this->*h)(s, t); });
        grades[i] = findInLayout<eng::Sprite>(buttons[i], "StageLevel_" + n, kScreen);
        marks[i] = findInLayout<eng::Sprite>(buttons[i], "ch_" + n, kScreen);
        if (marks[i]) {
            // All markers start hidden; unlocklevel shows at most one.
            marks[i]->setVisible(false);
        }
    }
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Resourse/MapLevel.plist");

    // Tutorial: the pointer stands on the level the tutorial plays next.
    int easy = saved("Mode_1_lv");
    float pointerX = 0;
    // Each step needs both its unset flag and the exact progress in mode 1, so at most one pointer
    // appears. With progress 2 and "guide06" unset it stands at 0.53 of the width, which is x 530
    // on a view 1000 wide.
    if (saved("guide01") == 0 && easy == 1) {
        pointerX = 0.4f;
    } else if (saved("guide06") == 0 && easy == 2) {
        pointerX = 0.53f;
    } else if (saved("guide13") == 0 && easy == 3) {
        pointerX = 0.66f;
    }
    // Zero means that no tutorial step applies. The pointer's z of 100 puts it above the layout,
    // which is at 1.
    if (pointerX > 0) {
        auto pointer = NewPlayerGuide::createWithInfo(3);
        pointer->setPosition(visibleSize.width * pointerX, visibleSize.height * 0.43f);
        addChild(pointer, kPointerZ);
    }

    // Runs after the loop and the loading of the sprite sheet, because it works on the collected
    // nodes and sets grade pictures by frame name.
    unlocklevel();
    // The close button and a tap beside the frame go back to the map table.
    if (auto* close = findInLayout<eng::ui::Button>(frame, "Level_Close", kScreen)) {
        close->addTouchEventListener([this](eng::Ref*, TouchType t) {
            if (t == TouchType::ENDED && !isClosed()) {
                onTapOutside();
            }
        });
    }
    closeOnTapOutside(frame);
}

void LevelLayer::close()
{
    // Stops the pulse first, so an update that still comes while the panel closes leaves the
    // marker alone.
    animationOn = false;
    closePanel();
}

void LevelLayer::onTapOutside()
{
    Audio::getInstance()->playUIsound(kClickSound);
    // Under a MenuPages parent the page change is left to that parent; under any other the panel
    // closes itself.
    if (MenuPages* m = menu()) {
        m->backToMap();
    } else {
        close();
    }
}

MenuPages* LevelLayer::menu() const
{
    return dynamic_cast<MenuPages*>(getParent());
}

eng::ui::Button* LevelLayer::getLevelButton(int level) const
{
    // Levels count from 1 and the array from 0. Null for a number outside the map lets callers
    // pass a level without checking it.
    return level >= 1 && level <= kLevels ? buttons[level - 1].get() : nullptr;
}

eng::Sprite* LevelLayer::getGradeSprite(int level) const
{
    return level >= 1 && level <= kLevels ? grades[level - 1].get() : nullptr;
}

eng::Sprite* LevelLayer::getMarker(int level) const
{
    return level >= 1 && level <= kLevels ? marks[level - 1].get() : nullptr;
}

void LevelLayer::unlocklevel()
{
    mode = currentMode();
    map = DataManager::getInstance().GetIntValue("Map");
    // Progress counts levels across all maps, so the levels of the earlier maps are taken off.
    // With six levels to a map and progress 8, map 1 gives 8 (all open), map 2 gives 2 (levels 1
    // and 2 open) and map 3 gives -4 (none open).
    openCount = modeProgress(mode) + kLevels - kLevels * map;
    DataSave& save = DataSave::getInstance();
    for (int level = 1; level <= kLevels; ++level) {
        eng::Sprite* grade = getGradeSprite(level);
        if (!grade) {
            continue;
        }
        int g = save.loadGameData(gradeKey(mode, map, level));
        // Grade 0 hides the picture and 1 to 7 choose one, so 7 takes index 6, "S.png". Any other
        // value leaves the layout's picture as it is.
        if (g == 0) {
            grade->setVisible(false);
        } else if (g >= 1 && g <= 7) {
            grade->setSpriteFrame(kGradeFrames[g - 1]);
        }
    }
    // With every level of the map open the buttons keep their layout state and no marker shows.
    if (openCount > kLevels) {
        return;
    }
    // A map the mode has not opened (it cannot be chosen on the map table) opens no level.
    if (openCount < 1) {
        ENG_LOGW("%s: map %d is not open in mode %d; its levels stay shut", kScreen, map, mode);
        for (int level = 1; level <= kLevels; ++level) {
            if (eng::ui::Button* button = getLevelButton(level)) {
                button->setTouchEnabled(false);
                button->setBright(false);
            }
        }
        return;
    }
    // Here openCount lies between 1 and kLevels, so at least level 1 opens and the marker below
    // has a valid level.
    for (int level = 1; level <= kLevels; ++level) {
        if (eng::ui::Button* button = getLevelButton(level)) {
            bool open = level <= openCount;
            button->setTouchEnabled(open);
            button->setBright(open);
        }
    }
    if (eng::Sprite* marker = getMarker(openCount)) {
        marker->setVisible(true);
    }
}

void LevelLayer::update(float /*dt*/)
{
    // The same range in which unlocklevel shows a marker; outside it there is nothing to pulse.
    if (!animationOn || openCount < 1 || openCount > kLevels) {
        return;
    }
    eng::Sprite* marker = getMarker(openCount);
    // Brightness runs down and up between its two ends, turning round once a step reaches or
    // passes one. The step is per frame and ignores the elapsed time, so the pulse follows the
    // frame rate.
    if (fading) {
        brightness -= kPulseStep;
        if (brightness <= 0) {
            fading = false;
        }
    } else {
        brightness += kPulseStep;
        if (brightness > 254) {
            fading = true;
        }
    }
    if (marker) {
        auto v = static_cast<uint8_t>(brightness & 0xff);
        // Equal red, green and blue darken the picture without tinting it.
        marker->setColor({v, v, v});
    }
}

void LevelLayer::choose(int level, eng::Ref* sender, TouchType type)
{
    // The press only clicks; the level starts on release, so a finger that slides off the button
    // starts nothing.
    if (type == TouchType::BEGAN) {
        Audio::getInstance()->playUIsound(kClickSound);
        return;
    }
    // A release is also ignored while either of the MenuHost flags is set.
    if (type != TouchType::ENDED || MenuHost::oped || MenuHost::settingoped) {
        return;
    }
    if (saved("guide") == 0) {
        // The tutorial plays its first two levels once each.
        if ((level == 1 && saved("guide03") != 0) || (level == 2 && saved("guide11") != 0)) {
            return;
        }
    }
    if (auto* button = dynamic_cast<eng::ui::Widget*>(sender)) {
        // Stops a second tap during the fade from replacing the scene again.
        button->setTouchEnabled(false);
    }
    // Stored before the hub is requested, so whatever reads "Level" from then on finds the new
    // choice.
    DataManager::getInstance().SetIntValue("Level", level);
    auto hub = scene_chain::hub();
    if (hub) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFade, hub));
    }
}

// A touch callback carries only the sender and the event type, so each of these handlers adds its
// fixed level number.
void LevelLayer::Level_1(eng::Ref* sender, TouchType type)
{
    choose(1, sender, type);
}
void LevelLayer::Level_2(eng::Ref* sender, TouchType type)
{
    choose(2, sender, type);
}
void LevelLayer::Level_3(eng::Ref* sender, TouchType type)
{
    choose(3, sender, type);
}
void LevelLayer::Level_4(eng::Ref* sender, TouchType type)
{
    choose(4, sender, type);
}
void LevelLayer::Level_5(eng::Ref* sender, TouchType type)
{
    choose(5, sender, type);
}
void LevelLayer::Level_6(eng::Ref* sender, TouchType type)
{
    choose(6, sender, type);
}
