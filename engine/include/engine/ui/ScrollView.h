#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Layout.h"

namespace eng::ui {

// A window onto a larger inner container that the player drags. Children added to the scroll
// view go into the inner container (and getChildByName looks there). The container's position
// is its lower-left corner in the view's coordinates: x runs from 0 (left edge shown) down to
// view width - inner width (right edge shown); y from view height - inner height (top shown)
// up to 0 (bottom shown). A drag moves the container with the finger, inside those bounds;
// with inertia on, a release keeps it gliding and slowing down. Every move reports SCROLLING.
//
// The widgets inside are drawn cut to the view's rectangle (sprites are not cut).
//
// Touches on widgets inside the container reach the scroll view too: once such a touch has
// travelled a few points along the scroll direction the scroll view takes it over (the widget
// sees it cancelled) and scrolls.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        AUTOSCROLL_ENDED = 5,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    // Points a touch that started on a child must travel before the scroll view takes it.
    static constexpr float kTakeOverDistance = 8;

    ScrollView();
    static RefPtr<ScrollView> create();
    bool init() override;

    Layout* getInnerContainer() const { return container_.get(); }
    // At least the view's size in each direction.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container as a drag would (clamped) and reports SCROLLING when it moved.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    // Dragging on or off (the view still claims touches when off).
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }

    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // Percent 0 = left / top edge shown, 100 = right / bottom edge shown.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    // Glides there over the given seconds (SCROLLING on the way, AUTOSCROLL_ENDED at the end).
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToTop(float seconds, bool attenuated = true) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated = true) { scrollToPercentVertical(100, seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated = true) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated = true) { scrollToPercentHorizontal(100, seconds, attenuated); }
    // Stops gliding.
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_ || gliding_; }

    // Children go to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    // Looks among the inner container's children.
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    Node* getChildByTag(int tag) const;
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const;

    void setContentSize(const Size& size) override;
    void visit(Renderer& renderer, const VisitContext& parent) override;
    void describe(NodeDescription& out) const override;

protected:
    ~ScrollView() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    void copyClonedChildren(const Widget& source) override;

    void handleTouchBegan(const Vec2& p) override;
    void handleTouchMoved(const Vec2& p) override;
    void handleTouchEnded(const Vec2& p, bool inside) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& p) override;

    // Hooks for list views: a touch of the view or of a widget inside began / was released.
    // scrolled = the touch turned into a scroll.
    virtual void onPressBegan(Widget* sender, const Vec2& p) {}
    virtual void onPressReleased(Widget* sender, const Vec2& p, bool scrolled) {}

    // A child left the inner container (by any route).
    virtual void containerChildRemoved(Node* child);

    void reportScroll(EventType type);
    // The lowest x / y the container may take.
    Vec2 minPosition() const;
    Vec2 clampPosition(const Vec2& p) const;

private:
    friend class ScrollContainer;

    void beginDrag(const Vec2& p);
    void dragTo(const Vec2& p);
    void endDrag();
    // Moves the container, clamped; reports SCROLLING and edge events; false when it did not move.
    bool moveContainerTo(const Vec2& target);
    void tick(float dt);
    void startTicking();
    Vec2 axisMask() const;

    RefPtr<Layout> container_;
    Direction direction_ = Direction::VERTICAL;
    bool inertia_ = true;
    bool scrollEnabled_ = true;
    ScrollCallback scrollCallback_;

    // The touch being followed, by the view itself or taken over from a child.
    bool dragging_ = false;
    bool scrolled_ = false;
    Vec2 dragStart_;
    Vec2 lastPoint_;
    double clock_ = 0;
    struct Sample {
        double time;
        Vec2 position;
    };
    std::vector<Sample> samples_;
    bool ticking_ = false;

    // Gliding after a release.
    bool gliding_ = false;
    Vec2 velocity_;
    // Scrolling to a target.
    bool autoScrolling_ = false;
    Vec2 autoFrom_;
    Vec2 autoTo_;
    float autoDuration_ = 0;
    float autoElapsed_ = 0;
    bool autoAttenuated_ = true;
};

}  // namespace eng::ui
