/*
 * Implements the shared life of a menu panel: set-up, closing, and the two ways a player can
 * dismiss it. init() makes the layer modal and then hands over to the derived class's
 * initButton(), which can use addLayout(), attachCloseButton() and closeOnTapOutside(). The
 * dismissing paths end in closePanel(), which runs its body once and leaves the layer in place,
 * empty and hidden.
 */
#include "menus/MenuPanel.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "services/Audio.h"

namespace {

constexpr int kClickSound = 2;

} // namespace

bool MenuPanel::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    eng::Director& director = eng::Director::getInstance();
    visibleSize = director.getVisibleSize();
    director.setContentScaleFactor(1.0f);
    setModal(true);
    // Runs last because initButton() may already rely on visibleSize and the content scale. Called
    // from init() and not the constructor, so the derived override is reached.
    initButton();
    return true;
}

eng::Node* MenuPanel::addLayout(const char* file, int z)
{
    eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile(file);
    addChild(root, z);
    return root.get();
}

void MenuPanel::attachCloseButton(eng::Node* parent, const char* name, const char* screen)
{
    closeButton = findInLayout<eng::ui::Button>(parent, name, screen);
    if (closeButton) {
        // TurnBack is virtual, so a panel that overrides it receives these touches instead.
        closeButton->addTouchEventListener([this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { TurnBack(s, t); });
    }
}

void MenuPanel::TurnBack(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        Audio::getInstance()->playUIsound(kClickSound);
        if (openFlag != nullptr) {
            *openFlag = false;
        }
    } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
        closePanel();
    }
}

void MenuPanel::closeWithClick()
{
    Audio::getInstance()->playUIsound(kClickSound);
    if (openFlag != nullptr) {
        *openFlag = false;
    }
    closePanel();
}

void MenuPanel::closePanel()
{
    if (closed) {
        return;
    }
    // Raised before the emptying, so a nested call returns at once and the outside-tap handlers
    // ignore later touches.
    closed = true;
    // The panel may be emptied from inside one of its own buttons' handlers.
    eng::RefPtr<MenuPanel> keep(this);
    removeAllChildren(true);
    setModal(false);
    setVisible(false);
}

// Compares in the area's own coordinates. For a 400 by 300 area, a touch at local (-5, 100) is
// outside and (200, 150) is not. A null area counts nothing as outside.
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
    // Only the first call with a real area installs a listener; later calls leave that frame in
    // force.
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
