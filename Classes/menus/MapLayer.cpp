#include "menus/MapLayer.h"

#include <cmath>
#include <string>

#include "battle/NewPlayerGuide.h"
#include "data/DataManager.h"
#include "data/DataSave.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "menus/MissionLayer.h"
#include "menus/ModeProgress.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

constexpr const char* kScreen = "MapLayer";
constexpr int kChooseSound = 1;
constexpr int kSnapSound = 5;
constexpr int kPointerZ = 100;

// The centre band of the screen where a tap chooses the card shown there.
constexpr float kTapBandLeft = 340;
constexpr float kTapBandRight = 940;
// The container's range the card scaling follows while dragging.
constexpr float kDragLeftmost = -1920;
// Past either end of the table a release only marks the end card.
constexpr float kPastLeftEnd = 0;
constexpr float kPastRightEnd = -2250;

const eng::Color3B kOpenTint{255, 255, 255};
const eng::Color3B kLockedTint{120, 120, 120};

int saved(const char* key)
{
    return DataSave::getInstance().loadGameData(key);
}

// The card a container position snaps to.
int snapIndexFor(float x)
{
    if (x > -250) {
        return 0;
    }
    if (x > -750) {
        return 1;
    }
    if (x > -1250) {
        return 2;
    }
    if (x > -1750) {
        return 3;
    }
    // From -2000 to -2250 the container stands at (or past) the right end: the last card.
    return 4;
}

} // namespace

eng::RefPtr<MapLayer> MapLayer::create()
{
    return eng::makeRef<MapLayer>();
}

bool MapLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    director.setContentScaleFactor(1.0f);

    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile("Menu/MapLayer.csb");
    addChild(root, -1);
    modeButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("ModeSelected"));
    scroll = dynamic_cast<eng::ui::ScrollView*>(root->getChildByName("MapScroll"));
    if (!modeButton || !scroll) {
        ENG_LOGE("%s: the layout lacks \"ModeSelected\" or \"MapScroll\"", kScreen);
    }
    if (modeButton) {
        modeButton->addTouchEventListener([this](eng::Ref* s, TouchType t) { CreatMode(s, t); });
    }
    if (scroll) {
        scroll->setInertiaScrollEnabled(false);
        scroll->addEventListener([this](eng::Ref* s, eng::ui::ScrollView::EventType t) { MapTouchesMoved(s, t); });
        scroll->addTouchEventListener([this](eng::Ref* s, TouchType t) { MapTouchesEnded(s, t); });
    }
    for (int i = 0; i < kMaps; ++i) {
        std::string n = std::to_string(i + 1);
        tables[i] = findInLayout<eng::ui::ImageView>(scroll, "MapTable_" + n, kScreen);
        markers[i] = findInLayout<eng::ui::ImageView>(scroll, "Map_Selected_" + n, kScreen);
        if (markers[i]) {
            markers[i]->setVisible(false);
        }
    }
    ready = false;
    tapCandidate = false;

    mode = currentMode();
    progress = modeProgress(mode);
    startIndex = mapIndexFor(progress);
    showMarker(startIndex);

    if (saved("guide01") == 0 || saved("guide06") == 0 || saved("guide13") == 0) {
        auto pointer = NewPlayerGuide::createWithInfo(3);
        pointer->setPosition(visibleSize.width * 0.52f, visibleSize.height * 0.3f);
        addChild(pointer, kPointerZ);
    }
    if (saved("guide") == 0 && modeButton) {
        modeButton->setTouchEnabled(false);
    }

    MapTableInit(startIndex);
    MapLockInit();
    listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return MapTouchesBegan(t, e); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuPages* MapLayer::menu() const
{
    return dynamic_cast<MenuPages*>(getParent());
}

float MapLayer::containerX() const
{
    return scroll ? scroll->getInnerContainer()->getPositionX() : 0.0f;
}

eng::ui::ImageView* MapLayer::getTable(int map) const
{
    return map >= 1 && map <= kMaps ? tables[map - 1].get() : nullptr;
}

eng::ui::ImageView* MapLayer::getMarker(int map) const
{
    return map >= 1 && map <= kMaps ? markers[map - 1].get() : nullptr;
}

void MapLayer::showMarker(int index)
{
    for (int i = 0; i < kMaps; ++i) {
        if (markers[i]) {
            markers[i]->setVisible(i == index);
        }
    }
}

void MapLayer::MapTableInit(int index)
{
    if (index < 0 || index >= kMaps || !scroll) {
        return;
    }
    eng::Node* container = scroll->getInnerContainer();
    container->stopAllActions();
    container->runAction(eng::Sequence::create(eng::MoveTo::create(kSnapTime, {-kSpacing * index, 0}),
                                               eng::CallFunc::create([this, index] {
                                                   showMarker(index);
                                                   ready = true;
                                               }))
                             .get());
    for (int i = 0; i < kMaps; ++i) {
        if (tables[i]) {
            tables[i]->stopAllActions();
            tables[i]->runAction(eng::ScaleTo::create(kSnapTime, i == index ? 1.0f : kSmallScale).get());
        }
    }
}

void MapLayer::MapLockInit()
{
    int p = modeProgress(currentMode());
    for (int map = 2; map <= kMaps; ++map) {
        if (auto* table = getTable(map)) {
            // Map m is open once the progress has passed the levels of the maps before it.
            bool open = p > DataManager::kLevelsPerMap * (map - 1);
            table->setColor(open ? kOpenTint : kLockedTint);
        }
    }
}

void MapLayer::CreatMode(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::ENDED) {
        if (MenuPages* m = menu()) {
            m->creatmod();
        }
    }
}

bool MapLayer::MapTouchesBegan(eng::Touch* touch, eng::Event* /*event*/)
{
    float x = touch->getLocation().x;
    if (ready && x > kTapBandLeft && x < kTapBandRight) {
        tapCandidate = true;
    }
    ready = false;
    return true;
}

void MapLayer::MapTouchesMoved(eng::Ref* /*sender*/, eng::ui::ScrollView::EventType /*type*/)
{
    if (!dragging) {
        return;
    }
    float x = containerX();
    lastScrollX = x;
    if (x < kDragLeftmost || x > 0) {
        return;
    }
    int k = static_cast<int>(-x / kSpacing);
    if (k > kMaps - 1) {
        return;
    }
    // How far the drag has gone from card k + 1 towards card k + 2.
    float f = (-x - kSpacing * static_cast<float>(k)) / kSpacing;
    for (int i = 0; i < kMaps; ++i) {
        if (!tables[i]) {
            continue;
        }
        if (i < k) {
            tables[i]->setScale(kSmallScale);
        } else if (i == k) {
            tables[i]->setScale(1 - 0.4f * f);
        } else if (i == k + 1) {
            tables[i]->setScale(kSmallScale + 0.4f * f);
        } else {
            tables[i]->setScale(kSmallScale);
        }
        // The cards nearer the centre are drawn over the ones further out.
        tables[i]->setLocalZOrder(i <= k ? 5 - k + i : 6 + i - (k + 1));
    }
}

void MapLayer::MapTouchesEnded(eng::Ref* /*sender*/, TouchType type)
{
    if (type == TouchType::BEGAN) {
        dragStartX = containerX();
        dragging = true;
        return;
    }
    if (type != TouchType::ENDED && type != TouchType::CANCELED) {
        return;
    }
    dragging = false;
    dragEndX = containerX();
    bool moved = std::fabs(dragEndX - dragStartX) >= kTapSlop;
    // A cancelled press (the finger slid off the table, or a screen opened over it) taps nothing.
    if (!moved && tapCandidate && type == TouchType::ENDED) {
        tappedIndex = static_cast<int>(-dragEndX / kSpacing);
        ConfiemMap();
        return;
    }
    if (moved || type == TouchType::CANCELED) {
        tapCandidate = false;
    }
    MapMoveEnded();
}

void MapLayer::MapMoveEnded()
{
    Audio::getInstance()->playUIsound(kSnapSound);
    float x = containerX();
    if (x > kPastLeftEnd) {
        showMarker(0);
        ready = true;
        return;
    }
    if (x < kPastRightEnd) {
        showMarker(kMaps - 1);
        ready = true;
        return;
    }
    MapTableInit(snapIndexFor(x));
}

void MapLayer::ConfiemMap()
{
    if (MenuHost::oped || MenuHost::settingoped) {
        return;
    }
    int p = modeProgress(currentMode());
    // Integer division toward zero: a locked mode (0) still opens the first map.
    if (tappedIndex > (p - 1) / DataManager::kLevelsPerMap) {
        return;
    }
    // During the tutorial the maps wait while the missions step's reward waits to be taken;
    // without one ready (the day's kills were cleared) the player goes on to earn it.
    if (saved("guide") == 0 && MissionLayer::tutorialRewardWaits()) {
        return;
    }
    Audio::getInstance()->playUIsound(kChooseSound);
    DataManager::getInstance().SetIntValue("Map", tappedIndex + 1);
    if (MenuPages* m = menu()) {
        m->creatlevel();
    }
    setVisible(false);
}
