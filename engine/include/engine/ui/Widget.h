#pragma once

#include <functional>
#include <string>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace eng::ui {

class ScrollView;

// Where a widget's picture comes from: a picture file or a frame of a loaded sprite sheet.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// The base of every touchable UI element. A widget claims a touch that begins inside its
// content rectangle (following its world transform) when it is visible, enabled and touch
// enabled and no ancestor is invisible; a claimed touch is swallowed (nothing below sees it)
// unless swallowing is switched off. The touch then reports its phases to the listeners:
// began; moved while it is held; ended when it is released over the widget, cancelled when it
// is released elsewhere (or the touch is taken away, e.g. by a scroll view that starts to
// scroll). A press ends as cancelled, too, when the widget stops taking touches while it is
// held (disabled, hidden, touch switched off); a widget that leaves the scene forgets its press.
// So a press acts at most once, and only when released over a widget that still takes touches.
// Listeners run after the widget has updated its own looks, so a listener may set the
// highlighted look for good.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    // How a widget looks: NONE = dimmed (not bright), NORMAL, HIGHLIGHT = the pressed look.
    enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    static RefPtr<Widget> create();
    bool init() override;

    // Touches are taken only when touch enabled (default off for a plain widget).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright = the dimmed look; the widget still takes touches when enabled.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const;
    // The pressed look; set while a touch is held over the widget.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // On by default: a claimed touch goes no further down.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // When set (the default), a widget inside a scroll view lets the scroll view see its touches,
    // so that dragging over a button still scrolls and list items report their selection.
    void setPropagateTouchEvents(bool on) { propagateTouchEvents_ = on; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // One listener of each kind; a new one replaces the old. Click = touch ended.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // World point (design units) inside the content rectangle under the current transform.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Visible, enabled, touch enabled and under no invisible ancestor.
    bool canTakeTouches() const;

    // Where the current or last touch began, moved and ended (world points).
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // A copy with the same properties, listeners and children (deep). Children that are not
    // widgets are copied when they are plain nodes or sprites; others are left out with a log line.
    RefPtr<Widget> clone() const;

    // Touch entry points, called by the widget's own touch listener (and by tests that drive a
    // widget directly). onTouchBegan returns whether the widget claims the touch.
    bool onTouchBegan(const Vec2& worldPoint);
    void onTouchMoved(const Vec2& worldPoint);
    void onTouchEnded(const Vec2& worldPoint);
    void onTouchCancelled(const Vec2& worldPoint);

    // Takes the current touch away: it will end as cancelled and the look goes back to normal.
    void cancelCurrentTouch();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void describe(NodeDescription& out) const override;

protected:
    ~Widget() override;

    // Called whenever enabled, bright or highlighted changes.
    virtual void onLooksChanged() {}
    // The look to show: disabled covers both not enabled and not bright.
    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;
    // True while a touch this widget claimed is held down.
    bool isPressed() const { return pressed_; }

    // Subclasses handling their own touches (scroll views) override these; the base versions
    // update the looks and report the phase.
    virtual void handleTouchBegan(const Vec2& p);
    virtual void handleTouchMoved(const Vec2& p);
    virtual void handleTouchEnded(const Vec2& p, bool inside);
    // A scroll view above this widget sees the touches of its descendants through this.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& p) {}

    // Cloning: a new object of the same class, then the properties copied from the source.
    virtual RefPtr<Widget> createCloneInstance() const;
    virtual void copySpecialProperties(const Widget& source) {}
    virtual void copyClonedChildren(const Widget& source);
    void copyWidgetProperties(const Widget& source);

    void report(TouchEventType type);
    ScrollView* enclosingScrollView() const;
    void notifyScrollView(TouchEventType type, const Vec2& p);

private:
    void registerTouchListener();
    void updateListenerSwallowing();
    void dropPress();
    bool insideEnclosingScrollViews(const Vec2& p) const;

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool pressed_ = false;
    bool touchTaken_ = false;
    bool highlightedBefore_ = false;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

// Copies the plain node properties (geometry, looks, identity) from one node to another.
void copyNodeProperties(const Node& from, Node& to);
// A deep copy of a node for cloning: widgets clone themselves; sprites and plain nodes are copied;
// anything else gives null with a log line.
RefPtr<Node> cloneNode(const Node& node);
// The copy of a picture node (a sprite) for cloneNode; null for other kinds.
RefPtr<Node> clonePictureNode(const Node& node);

} // namespace eng::ui
