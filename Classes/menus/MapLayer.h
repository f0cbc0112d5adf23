#pragma once

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "menus/MenuPages.h"

// The main menu's first page: the five maps as cards on a horizontal scroll, the centre card
// large and marked. A drag scales the cards as they pass the centre; a release snaps to the
// nearest card with a sound; a short tap on the centre card, once it has settled, chooses that
// map (when the current mode has opened it) and opens its level list. The mode button opens
// the mode list.
class MapLayer : public eng::Layer {
public:
    static constexpr int kMaps = 5;
    // Cards are this far apart in the scroll area; card k is centred at container x = -kSpacing * k.
    static constexpr float kSpacing = 500;
    // A release closer than this to where the touch began is a tap.
    static constexpr float kTapSlop = 10;
    static constexpr float kSnapTime = 0.3f;
    static constexpr float kSmallScale = 0.6f;

    static eng::RefPtr<MapLayer> create();
    bool init() override;

    // Scrolls to map index 0..4 and marks it; other values do nothing. Settled afterwards.
    void MapTableInit(int index);
    // Greys the cards of the maps the current mode has not opened.
    void MapLockInit();

    // "ModeSelected": opens the mode list on release.
    void CreatMode(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Chooses the tapped map, when no panel shows, it is open and the tutorial does not wait
    // for the missions step's reward.
    void ConfiemMap();

    // The layer's own touch listener: a touch in the centre band of a settled table may be a
    // tap. Claims every touch without swallowing it, so the scroll view still scrolls.
    bool MapTouchesBegan(eng::Touch* touch, eng::Event* event);
    // Scroll events: the cards' scale and order follow the container while a drag lasts.
    void MapTouchesMoved(eng::Ref* sender, eng::ui::ScrollView::EventType type);
    // The scroll view's touch phases: began starts a drag, a release taps or snaps.
    void MapTouchesEnded(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Snaps the table to the card nearest the container's place.
    void MapMoveEnded();

    eng::ui::ScrollView* getScroll() const { return scroll.get(); }
    // Card and marker 1 ... 5; null outside.
    eng::ui::ImageView* getTable(int map) const;
    eng::ui::ImageView* getMarker(int map) const;
    eng::ui::Button* getModeButton() const { return modeButton.get(); }
    bool isReady() const { return ready; }
    bool isTapCandidate() const { return tapCandidate; }
    int getTappedIndex() const { return tappedIndex; }
    int getStartIndex() const { return startIndex; }

protected:
    ~MapLayer() override = default;

private:
    MenuPages* menu() const;
    float containerX() const;
    void showMarker(int index);

    eng::Size visibleSize;
    int progress = 0;
    int startIndex = 0;
    int mode = 1;
    eng::RefPtr<eng::ui::Button> modeButton;
    eng::RefPtr<eng::ui::ScrollView> scroll;
    eng::RefPtr<eng::ui::ImageView> tables[kMaps];
    eng::RefPtr<eng::ui::ImageView> markers[kMaps];
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener;

    bool ready = false;
    bool tapCandidate = false;
    bool dragging = false;
    int tappedIndex = 0;
    float dragStartX = 0;
    float dragEndX = 0;
    float lastScrollX = 0;
};
