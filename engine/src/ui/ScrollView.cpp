/*
 * Lets the player drag and glide a larger inner container behind a clipped view, and lets code
 * jump or scroll it. Children added to the view go into that container, and scrolling means moving
 * it between minPosition and zero on each axis. Drags, jumps, timed scrolls and glides go through
 * moveContainerTo, which clamps the position and reports events. One scheduled tick drives timed
 * motion and the clock that stamps drag samples, until no drag, scroll or glide is left. Touches
 * arrive directly, or through interceptTouchEvent for child widgets. init must run first, since it
 * makes the container.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Clip.h"
#include "engine/base/Log.h"

namespace eng::ui {
namespace {

const char* const kTickKey = "ui.scroll";
// Gliding: speed lost per second (fraction, exponential) and the speed at which it stops.
constexpr float kGlideDecay = 4.0f;
constexpr float kGlideStopSpeed = 8.0f;
// Release speed is measured over the last moments of the drag.
constexpr double kVelocityWindow = 0.1;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The inner container tells its scroll view when a child leaves it by any route
// (removeFromParent on the child included), so list views keep their items in step.
class ScrollContainer : public Layout {
public:
    ScrollView* owner = nullptr;  // not owned: the scroll view owns this container

    void removeChild(Node* child, bool cleanup) override
    {
        RefPtr<Node> keep(child);
        // The parent has to be checked before the removal, which detaches the child; without this
        // the owner would be told of children that were never here.
        bool mine = child && child->getParent() == this;
        Layout::removeChild(child, cleanup);
        if (mine && owner) {
            owner->containerChildRemoved(child);
        }
    }
    void removeAllChildren(bool cleanup) override
    {
        // The children are copied because the container's own list is empty by the time the owner
        // is told.
        RefVector<Node> old(getChildren().begin(), getChildren().end());
        Layout::removeAllChildren(cleanup);
        if (owner) {
            for (auto& c : old) {
                owner->containerChildRemoved(c.get());
            }
        }
    }

protected:
    ~ScrollContainer() override = default;
};

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    if (container_) {
        // Something else may still hold the container, so its plain pointer back here must not
        // outlive the view.
        static_cast<ScrollContainer*>(container_.get())->owner = nullptr;
    }
}

RefPtr<ScrollView> ScrollView::create() { return makeRef<ScrollView>(); }

bool ScrollView::init()
{
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    RefPtr<ScrollContainer> c = makeRef<ScrollContainer>();
    c->owner = this;
    container_ = c;
    // The view's own addChild forwards to the container, so the container itself goes in through
    // insertChild.
    insertChild(container_.get(), 0);
    return true;
}

// Children

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int localZ) { container_->addChild(child, localZ); }
void ScrollView::addChild(Node* child, int localZ, int tag) { container_->addChild(child, localZ, tag); }
void ScrollView::addChild(Node* child, int localZ, const std::string& name)
{
    container_->addChild(child, localZ, name);
}
void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child == container_.get()) {
        return;
    }
    container_->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren(bool cleanup) { container_->removeAllChildren(cleanup); }
Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return container_->getChildByTag(tag); }
const RefVector<Node>& ScrollView::getChildren() const { return container_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return container_->getChildrenCount(); }

// Geometry

void ScrollView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    // A size can be set before init has made the container. Setting the inner size again enlarges
    // the container if the view has outgrown it.
    if (container_) {
        setInnerContainerSize(container_->getContentSize());
    }
}

// The size is raised to at least the view's, which keeps minPosition at or below zero. With a view
// 100 high at the top of content 300 high, y is -200; growing the content to 400 moves it to -300,
// still the top.
void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    Size next(std::max(size.width, view.width), std::max(size.height, view.height));
    Size old = container_->getContentSize();
    // Keep the same distance from the top edge, so a list stays where the player left it.
    Vec2 p = container_->getPosition();
    p.y -= next.height - old.height;
    container_->setContentSize(next);
    container_->setPosition(clampPosition(p));
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    if (position == container_->getPosition()) {
        return;
    }
    container_->setPosition(position);
    reportScroll(EventType::SCROLLING);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

// The container's lowest allowed position: content 300 high in a view 100 high gives -200. y
// points up, so this value shows the top of the content and 0 shows the bottom; for x, 0 shows the
// left edge.
Vec2 ScrollView::minPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampPosition(const Vec2& p) const
{
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

Vec2 ScrollView::axisMask() const
{
    switch (direction_) {
    case Direction::HORIZONTAL:
        return {1, 0};
    case Direction::VERTICAL:
        return {0, 1};
    case Direction::BOTH:
        return {1, 1};
    case Direction::NONE:
        break;
    }
    return {0, 0};
}

// Gives false, and reports nothing, when the clamped target is where the container already is.
// Edge events come on arrival, after SCROLLING. Comparing floats exactly works here because
// clampPosition returns the limit itself when the target is beyond it.
bool ScrollView::moveContainerTo(const Vec2& target)
{
    Vec2 old = container_->getPosition();
    Vec2 next = clampPosition(target);
    if (next == old) {
        return false;
    }
    container_->setPosition(next);
    RefPtr<ScrollView> hold(this);
    reportScroll(EventType::SCROLLING);
    Vec2 lo = minPosition();
    if (next.x != old.x) {
        if (next.x == 0 && old.x != 0) {
            reportScroll(EventType::SCROLL_TO_LEFT);
        } else if (next.x == lo.x && old.x != lo.x) {
            reportScroll(EventType::SCROLL_TO_RIGHT);
        }
    }
    if (next.y != old.y) {
        if (next.y == lo.y && old.y != lo.y) {
            reportScroll(EventType::SCROLL_TO_TOP);
        } else if (next.y == 0 && old.y != 0) {
            reportScroll(EventType::SCROLL_TO_BOTTOM);
        }
    }
    return true;
}

void ScrollView::reportScroll(EventType type)
{
    if (scrollCallback_) {
        ScrollCallback callback = scrollCallback_;
        callback(this, type);
    }
}

// Jumps and glides

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopAutoScroll();
    Vec2 p = container_->getPosition();
    p.x = minPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    moveContainerTo(p);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopAutoScroll();
    Vec2 p = container_->getPosition();
    // Percent counts from the top, where y is lowest: with a minimum of -200, 0 gives -200, 25
    // gives -150 and 100 gives 0.
    p.y = minPosition().y * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f);
    moveContainerTo(p);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    stopAutoScroll();
    Vec2 lo = minPosition();
    moveContainerTo({lo.x * std::clamp(percent.x, 0.0f, 100.0f) / 100.0f,
                     lo.y * (1.0f - std::clamp(percent.y, 0.0f, 100.0f) / 100.0f)});
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    // Written as a negation so that NaN jumps too, like zero and negative times; tick divides by
    // this duration.
    if (!(seconds > 0)) {
        jumpToPercentHorizontal(percent);
        return;
    }
    stopAutoScroll();
    autoFrom_ = container_->getPosition();
    autoTo_ = {minPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f, autoFrom_.y};
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    startTicking();
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    if (!(seconds > 0)) {
        jumpToPercentVertical(percent);
        return;
    }
    stopAutoScroll();
    autoFrom_ = container_->getPosition();
    autoTo_ = {autoFrom_.x, minPosition().y * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f)};
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    startTicking();
}

// Ends a timed scroll or glide without reporting AUTOSCROLL_ENDED. The tick stays scheduled and
// removes itself the next time it finds nothing to do.
void ScrollView::stopAutoScroll()
{
    autoScrolling_ = false;
    gliding_ = false;
    velocity_ = {};
}

void ScrollView::startTicking()
{
    if (ticking_) {
        return;
    }
    ticking_ = true;
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
}

void ScrollView::tick(float dt)
{
    RefPtr<ScrollView> hold(this);
    clock_ += dt;
    if (autoScrolling_) {
        autoElapsed_ += dt;
        float t = std::min(1.0f, autoElapsed_ / autoDuration_);
        // The attenuated curve starts fast and slows down: halfway through the time, 1 minus 0.5
        // cubed, or 0.875 of the way, is done.
        float eased = autoAttenuated_ ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
        moveContainerTo({lerp(autoFrom_.x, autoTo_.x, eased), lerp(autoFrom_.y, autoTo_.y, eased)});
        if (t >= 1.0f) {
            // Cleared before the report, so a scroll started by the callback stays on and keeps
            // the tick.
            autoScrolling_ = false;
            reportScroll(EventType::AUTOSCROLL_ENDED);
        }
    } else if (gliding_) {
        Vec2 before = container_->getPosition();
        moveContainerTo(before + velocity_ * dt);
        Vec2 after = container_->getPosition();
        // An edge stops the glide along that axis.
        if (after.x == before.x) {
            velocity_.x = 0;
        }
        if (after.y == before.y) {
            velocity_.y = 0;
        }
        // The exponential makes the slowdown independent of the frame rate: 800 units per second
        // fall to about 294 after a quarter of a second.
        velocity_ *= std::exp(-kGlideDecay * dt);
        if (velocity_.length() < kGlideStopSpeed) {
            gliding_ = false;
            velocity_ = {};
            reportScroll(EventType::AUTOSCROLL_ENDED);
        }
    }
    // A held drag keeps the tick alive even when nothing moves, because its samples need the
    // clock.
    if (!dragging_ && !gliding_ && !autoScrolling_) {
        ticking_ = false;
        unschedule(kTickKey);
    }
}

// Dragging

void ScrollView::beginDrag(const Vec2& p)
{
    stopAutoScroll();
    dragging_ = true;
    scrolled_ = false;
    dragStart_ = lastPoint_ = p;
    samples_.clear();
    samples_.push_back({clock_, p});
    startTicking();
}

void ScrollView::dragTo(const Vec2& p)
{
    Vec2 mask = axisMask();
    Vec2 delta = p - lastPoint_;
    lastPoint_ = p;
    samples_.push_back({clock_, p});
    while (samples_.size() > 2 && clock_ - samples_.front().time > kVelocityWindow) {
        samples_.erase(samples_.begin());
    }
    if (!scrollEnabled_) {
        return;
    }
    // Moving by the step since the last point, not from the start of the drag, lets the content
    // follow at once when the finger turns back from an edge.
    moveContainerTo(container_->getPosition() + Vec2(delta.x * mask.x, delta.y * mask.y));
}

void ScrollView::endDrag()
{
    dragging_ = false;
    if (inertia_ && scrollEnabled_ && samples_.size() >= 2) {
        const Sample& a = samples_.front();
        const Sample& b = samples_.back();
        double span = b.time - a.time;
        // The span is zero when no tick came between the samples; there is then no speed to
        // measure. Otherwise 60 units in 0.1 seconds give 600 per second.
        if (span > 0) {
            Vec2 mask = axisMask();
            Vec2 v = (b.position - a.position) / float(span);
            velocity_ = {v.x * mask.x, v.y * mask.y};
            gliding_ = velocity_.length() >= kGlideStopSpeed;
        }
    }
    samples_.clear();
}

void ScrollView::handleTouchBegan(const Vec2& p)
{
    beginDrag(p);
    onPressBegan(nullptr, p);
    Widget::handleTouchBegan(p);
}

// On the view's own touch the content follows at once; the take-over distance only decides whether
// the release still counts as a tap.
void ScrollView::handleTouchMoved(const Vec2& p)
{
    dragTo(p);
    Vec2 mask = axisMask();
    Vec2 d = p - dragStart_;
    if (std::fabs(d.x * mask.x) > kTakeOverDistance || std::fabs(d.y * mask.y) > kTakeOverDistance) {
        scrolled_ = true;
    }
    Widget::handleTouchMoved(p);
}

void ScrollView::handleTouchEnded(const Vec2& p, bool inside)
{
    RefPtr<ScrollView> hold(this);
    // A press released outside or cancelled is no tap: it is passed on as if it had scrolled.
    onPressReleased(nullptr, p, scrolled_ || !inside);
    endDrag();
    Widget::handleTouchEnded(p, inside);
}

// Handles a touch that a child widget received. The content stays still until the finger has gone
// past the take-over distance along a scrolling axis; up to then the press belongs to the child.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& p)
{
    switch (type) {
    case TouchEventType::BEGAN:
        beginDrag(p);
        onPressBegan(sender, p);
        break;
    case TouchEventType::MOVED: {
        if (!dragging_) {
            return;
        }
        if (scrolled_) {
            dragTo(p);
            return;
        }
        Vec2 mask = axisMask();
        Vec2 d = p - dragStart_;
        bool far = std::fabs(d.x * mask.x) > kTakeOverDistance || std::fabs(d.y * mask.y) > kTakeOverDistance;
        if (far && scrollEnabled_) {
            // The drag is a scroll after all: the widget lets go and the list follows from here.
            scrolled_ = true;
            sender->cancelCurrentTouch();
            // Without this the next step would include the distance covered so far and the content
            // would jump.
            lastPoint_ = p;
            samples_.push_back({clock_, p});
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        if (!dragging_) {
            return;
        }
        // A child's press released off it or cancelled chooses nothing either.
        onPressReleased(sender, p, scrolled_ || type == TouchEventType::CANCELED);
        endDrag();
        break;
    }
}

// Hook for subclasses that keep their own record of the children, as ListView does; called after
// the child has left.
void ScrollView::containerChildRemoved(Node* child) {}

void ScrollView::visit(Renderer& renderer, const VisitContext& parent)
{
    if (!isVisible()) {
        return;
    }
    const Size& size = getContentSize();
    AffineTransform world = parent.world * getNodeToParentTransform();
    // The clip is pushed in world coordinates and popped after the children are drawn. The two
    // calls must stay paired, so the early return comes before both.
    clip::push(world.applyRect(Rect(0, 0, size.width, size.height)));
    Layout::visit(renderer, parent);
    clip::pop();
}

void ScrollView::describe(NodeDescription& out) const
{
    out.type = "ScrollView";
    out.picture = getBackGroundImageFile();
}

// Cloning

RefPtr<Widget> ScrollView::createCloneInstance() const { return makeRef<ScrollView>(); }

void ScrollView::copySpecialProperties(const Widget& source)
{
    Layout::copySpecialProperties(source);
    auto& s = static_cast<const ScrollView&>(source);
    direction_ = s.direction_;
    inertia_ = s.inertia_;
    scrollEnabled_ = s.scrollEnabled_;
    scrollCallback_ = s.scrollCallback_;
    setInnerContainerSize(s.getInnerContainerSize());
    // Set last, because setInnerContainerSize moves the container to keep its distance from the
    // top.
    container_->setPosition(s.getInnerContainerPosition());
}

void ScrollView::copyClonedChildren(const Widget& source)
{
    auto& s = static_cast<const ScrollView&>(source);
    for (const auto& child : s.container_->getChildren()) {
        if (RefPtr<Node> copy = cloneNode(*child)) {
            container_->addChild(copy.get(), child->getLocalZOrder());
        }
    }
}

}  // namespace eng::ui
