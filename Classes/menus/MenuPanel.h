#pragma once

#include <cstddef>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

// A panel of the menus that covers the screen it opens over (lucky draw, missions, settings,
// the mode and level lists): modal from its creation, so that nothing beneath it hears a touch
// while it shows. A panel is made at each opening and closes by emptying itself; the emptied
// layer stays where it was added, hidden and no longer modal.
class MenuPanel : public eng::Layer {
public:
    // The layer's set-up (visible size, content scale 1), then initButton() builds the content.
    bool init() override;
    // Loads the layout, finds the widgets and attaches the handlers.
    virtual void initButton() = 0;

    // True once the panel has closed.
    bool isClosed() const { return closed; }

    // The close button's handler: the press clicks and lowers the opener's flag (openFlag), the
    // release closes the panel.
    virtual void TurnBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Null when the layout lacks it.
    eng::ui::Button* getCloseButton() const { return closeButton.get(); }

protected:
    // The panel's layout, added at z; null when it cannot be read.
    eng::Node* addLayout(const char* file, int z);
    // Finds the close button (logged under screen when the layout lacks it) and sends its touches
    // to TurnBack.
    void attachCloseButton(eng::Node* parent, const char* name, const char* screen);
    // The click, the opener's flag lowered and the panel closed, all at once.
    void closeWithClick();
    // Empties the panel; from then on it covers nothing. Closing twice does nothing.
    void closePanel();
    // Item k (1 ... N) of a panel's row of widgets; null outside or when the layout lacks it.
    template <class T, size_t N> static T* nth(const eng::RefPtr<T> (&items)[N], int k)
    {
        return k >= 1 && k <= static_cast<int>(N) ? items[k - 1].get() : nullptr;
    }
    // A tap that begins and ends outside area (the panel's frame) calls onTapOutside; touches on
    // the frame that none of its widgets takes stop at the panel, as every touch does.
    void closeOnTapOutside(eng::Node* area);
    // Closes the panel.
    virtual void onTapOutside();

    eng::Size visibleSize;
    // The flag the opener raised while this panel shows (MenuLayer::oped, settingoped); the close
    // button lowers it. Null for none.
    bool* openFlag = nullptr;

private:
    bool outside(eng::Node* area, eng::Touch* touch) const;

    bool closed = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> outsideListener;
    eng::RefPtr<eng::ui::Button> closeButton;
};
