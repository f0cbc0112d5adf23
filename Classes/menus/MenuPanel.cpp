#include "menus/MenuPanel.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

bool MenuPanel::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    director.setContentScaleFactor(1.0f);
    setModal(true);
    initButton();
    return true;
}

void MenuPanel::closePanel()
{
    if (closed) {
        return;
    }
    closed = true;
    // The panel may be emptied from inside one of its own buttons' handlers.
    eng::RefPtr<MenuPanel> keep(this);
    removeAllChildren(true);
    setModal(false);
    setVisible(false);
}

bool MenuPanel::outside(eng::Node* area, eng::Touch* touch) const
{
    if (area == nullptr) {
        return false;
    }
    const eng::Vec2 at = area->convertToNodeSpace(touch->getLocation());
    const eng::Size& size = area->getContentSize();
    return !eng::Rect(0, 0, size.width, size.height).containsPoint(at);
}

void MenuPanel::closeOnTapOutside(eng::Node* area)
{
    if (outsideListener || area == nullptr) {
        return;
    }
    eng::RefPtr<eng::Node> frame(area);
    outsideListener = eng::EventListenerTouchOneByOne::create();
    outsideListener->setSwallowTouches(true);
    // A touch on the frame is left to the modal screen, which takes it.
    outsideListener->onTouchBegan = [this, frame](eng::Touch* touch, eng::Event*) {
        return !closed && outside(frame, touch);
    };
    // A press slid onto the frame does not close the panel.
    outsideListener->onTouchEnded = [this, frame](eng::Touch* touch, eng::Event*) {
        if (!closed && outside(frame, touch)) {
            onTapOutside();
        }
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(outsideListener, this);
}

void MenuPanel::onTapOutside()
{
    closePanel();
}
