#pragma once

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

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

protected:
    // Empties the panel; from then on it covers nothing. Closing twice does nothing.
    void closePanel();
    // A tap that begins and ends outside area (the panel's frame) calls onTapOutside; touches on
    // the frame that none of its widgets takes stop at the panel, as every touch does.
    void closeOnTapOutside(eng::Node* area);
    // Closes the panel.
    virtual void onTapOutside();

    eng::Size visibleSize;

private:
    bool outside(eng::Node* area, eng::Touch* touch) const;

    bool closed = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> outsideListener;
};
