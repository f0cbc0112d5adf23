/*
 * Turns touches into highlight changes and callbacks, and copies widget trees. A widget entering
 * the scene registers a listener whose lambdas lead to the onTouch methods; these check the state,
 * inform the nearest scroll view, then call the handleTouch methods, which set the look and report
 * to the listener. pressed_ spans an accepted touch up to its end, its cancelling or the widget's
 * exit, and moves or ends outside it are ignored. touchTaken_ marks a press that may no longer
 * become a click. Cloning copies common properties first, then those of the subclass, then the
 * children.
 */
#include "engine/ui/Widget.h"

#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

Widget::Widget() = default;
Widget::~Widget() = default;

RefPtr<Widget> Widget::create()
{
    return makeRef<Widget>();
}

bool Widget::init()
{
    return Node::init();
}

void Widget::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    onLooksChanged();
}

void Widget::setBright(bool bright)
{
    if (bright == bright_) {
        return;
    }
    bright_ = bright;
    onLooksChanged();
}

// Folds the style into two flags, which getBrightStyle() reads back: NONE clears both, HIGHLIGHT
// sets both. Both are stored before the single onLooksChanged(), so no half-changed look is shown.
void Widget::setBrightStyle(BrightStyle style)
{
    bool bright = style != BrightStyle::NONE;
    bool highlighted = style == BrightStyle::HIGHLIGHT;
    if (bright == bright_ && highlighted == highlighted_) {
        return;
    }
    bright_ = bright;
    highlighted_ = highlighted;
    onLooksChanged();
}

Widget::BrightStyle Widget::getBrightStyle() const
{
    if (!bright_) {
        return BrightStyle::NONE;
    }
    return highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL;
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    onLooksChanged();
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    updateListenerSwallowing();
}

// Disabled outranks pressed: a highlighted widget that is then disabled shows the disabled look,
// and the highlight flag stays stored underneath.
Widget::Look Widget::currentLook() const
{
    if (!enabled_ || !bright_) {
        return Look::Disabled;
    }
    return highlighted_ ? Look::Pressed : Look::Normal;
}

// The point is taken into the widget's own coordinates, so the plain box from (0, 0) to the
// content size is enough.
bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

// A hidden ancestor blocks touches, but of the enabled flags only this widget's own count.
bool Widget::canTakeTouches() const
{
    if (!touchEnabled_ || !enabled_) {
        return false;
    }
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::insideEnclosingScrollViews(const Vec2& p) const
{
    // Items scrolled out of a scroll view's window cannot be touched.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        // With nested scroll views the point must lie in each of them, whereas notifyScrollView()
        // informs only the nearest.
        if (auto* sv = dynamic_cast<const ScrollView*>(n); sv && !sv->hitTest(p)) {
            return false;
        }
    }
    return true;
}

ScrollView* Widget::enclosingScrollView() const
{
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* sv = dynamic_cast<ScrollView*>(n)) {
            return sv;
        }
    }
    return nullptr;
}

void Widget::notifyScrollView(TouchEventType type, const Vec2& p)
{
    if (!propagateTouchEvents_) {
        return;
    }
    if (ScrollView* sv = enclosingScrollView()) {
        // Keeps the scroll view alive should the interception release its last owner.
        RefPtr<ScrollView> hold(sv);
        static_cast<Widget*>(sv)->interceptTouchEvent(type, this, p);
    }
}

bool Widget::onTouchBegan(const Vec2& worldPoint)
{
    // While one finger holds the widget a second is refused, so the saved highlight and positions
    // belong to a single press.
    if (pressed_ || !canTakeTouches() || !hitTest(worldPoint) || !insideEnclosingScrollViews(worldPoint)) {
        return false;
    }
    RefPtr<Widget> hold(this);
    pressed_ = true;
    touchTaken_ = false;
    // Saved before handleTouchBegan() sets the highlight, as this is the state the end of the
    // press restores.
    highlightedBefore_ = highlighted_;
    touchBegan_ = touchMoved_ = touchEnded_ = worldPoint;
    notifyScrollView(TouchEventType::BEGAN, worldPoint);
    handleTouchBegan(worldPoint);
    return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint)
{
    if (!pressed_) {
        return;
    }
    RefPtr<Widget> hold(this);
    touchMoved_ = worldPoint;
    notifyScrollView(TouchEventType::MOVED, worldPoint);
    // Informing the scroll view may have ended the press, for instance by taking this widget out
    // of the scene.
    if (pressed_) {
        handleTouchMoved(worldPoint);
    }
}

void Widget::onTouchEnded(const Vec2& worldPoint)
{
    if (!pressed_) {
        return;
    }
    RefPtr<Widget> hold(this);
    // Cleared before anything outside is called, so a cancel or exit caused by a callback finds no
    // press to end a second time.
    pressed_ = false;
    touchEnded_ = worldPoint;
    // A widget that stopped taking touches while held (disabled, hidden) does not act on the
    // release: the press ends as cancelled.
    bool inside = !touchTaken_ && canTakeTouches() && hitTest(worldPoint);
    notifyScrollView(inside ? TouchEventType::ENDED : TouchEventType::CANCELED, worldPoint);
    handleTouchEnded(worldPoint, inside);
}

void Widget::onTouchCancelled(const Vec2& worldPoint)
{
    if (!pressed_) {
        return;
    }
    RefPtr<Widget> hold(this);
    pressed_ = false;
    touchEnded_ = worldPoint;
    notifyScrollView(TouchEventType::CANCELED, worldPoint);
    handleTouchEnded(worldPoint, false);
}

// Leaves pressed_ set on purpose: later moves still reach the scroll view, but the highlight stays
// as it was before the press and the release counts as cancelled.
void Widget::cancelCurrentTouch()
{
    if (!pressed_ || touchTaken_) {
        return;
    }
    touchTaken_ = true;
    setHighlighted(highlightedBefore_);
}

void Widget::handleTouchBegan(const Vec2& p)
{
    setHighlighted(true);
    report(TouchEventType::BEGAN);
}

void Widget::handleTouchMoved(const Vec2& p)
{
    // Sliding off the widget removes the highlight and sliding back restores it, until the touch
    // is taken.
    setHighlighted(touchTaken_ ? highlightedBefore_ : hitTest(p));
    report(TouchEventType::MOVED);
}

void Widget::handleTouchEnded(const Vec2& p, bool inside)
{
    // Back to the look from before the press; the listener may then set another for good.
    setHighlighted(highlightedBefore_);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    // Read after the report, so a listener that clears the click callback on ENDED prevents the
    // click.
    if (inside && clickCallback_) {
        ClickCallback click = clickCallback_;
        click(this);
    }
}

void Widget::report(TouchEventType type)
{
    if (touchCallback_) {
        // A copy: the listener may replace itself or release this widget's last owner.
        TouchCallback callback = touchCallback_;
        callback(this, type);
    }
}

void Widget::onEnter()
{
    Node::onEnter();
    // onExit() keeps the listener and cleanup() drops it, so leaving and entering again without a
    // clean-up does not register twice.
    if (!listener_) {
        registerTouchListener();
    }
}

void Widget::onExit()
{
    Node::onExit();
    dropPress();
}

void Widget::cleanup()
{
    // The dispatcher drops a node's listeners at clean-up; a widget added again registers anew.
    Node::cleanup();
    listener_ = nullptr;
    dropPress();
}

// Reports nothing to the callbacks or the scroll view; only the look goes back.
void Widget::dropPress()
{
    // The finger that pressed a widget which left the scene may never be heard again: forget
    // the press, so that it neither acts later nor keeps the widget from the next one.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    touchTaken_ = false;
    setHighlighted(highlightedBefore_);
}

void Widget::registerTouchListener()
{
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The lambdas hold a bare pointer, so the listener must not be called once the widget is gone.
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t->getLocation()); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t->getLocation()); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t->getLocation()); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t->getLocation()); };
    eventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::updateListenerSwallowing()
{
    // The listener took its own copy of the flag at registration. Without a listener nothing is
    // lost, as registration reads the field.
    if (listener_) {
        listener_->setSwallowTouches(swallowTouches_);
    }
}

void Widget::describe(NodeDescription& out) const
{
    out.type = "Widget";
}

// Cloning

RefPtr<Widget> Widget::createCloneInstance() const
{
    return makeRef<Widget>();
}

RefPtr<Widget> Widget::clone() const
{
    RefPtr<Widget> copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    copy->copyWidgetProperties(*this);
    // Runs after the common properties, so overrides find them set: Text reads the content size
    // copied just before.
    copy->copySpecialProperties(*this);
    copy->copyClonedChildren(*this);
    return copy;
}

void Widget::copyWidgetProperties(const Widget& source)
{
    copyNodeProperties(source, *this);
    touchEnabled_ = source.touchEnabled_;
    enabled_ = source.enabled_;
    bright_ = source.bright_;
    highlighted_ = source.highlighted_;
    swallowTouches_ = source.swallowTouches_;
    propagateTouchEvents_ = source.propagateTouchEvents_;
    // The clone shares the source's listeners, which receive the clone as their argument; anything
    // they captured still refers to the original.
    touchCallback_ = source.touchCallback_;
    clickCallback_ = source.clickCallback_;
    onLooksChanged();
}

void Widget::copyClonedChildren(const Widget& source)
{
    for (const auto& child : source.getChildren()) {
        if (RefPtr<Node> copy = cloneNode(*child)) {
            addChild(copy.get(), child->getLocalZOrder());
        }
    }
}

void copyNodeProperties(const Node& from, Node& to)
{
    to.setName(from.getName());
    to.setTag(from.getTag());
    to.setAnchorPoint(from.getAnchorPoint());
    to.setContentSize(from.getContentSize());
    to.setPosition(from.getPosition());
    to.setRotation(from.getRotation());
    to.setScale(from.getScaleX(), from.getScaleY());
    to.setLocalZOrder(from.getLocalZOrder());
    to.setVisible(from.isVisible());
    to.setColor(from.getColor());
    to.setOpacity(from.getOpacity());
}

RefPtr<Node> cloneNode(const Node& node)
{
    if (auto* widget = dynamic_cast<const Widget*>(&node)) {
        return widget->clone();
    }
    RefPtr<Node> copy;
    // An exact type test: a subclass of Node must not pass for a plain one, or its own state would
    // be lost without a word. When no branch fits, the whole subtree is left out.
    if (typeid(node) == typeid(Node)) {
        copy = Node::create();
    } else if (RefPtr<Node> special = clonePictureNode(node)) {
        copy = special;
    } else {
        ENG_LOGW("ui: clone leaves out child '%s' of a kind it cannot copy", node.getName().c_str());
        return nullptr;
    }
    copyNodeProperties(node, *copy);
    for (const auto& child : node.getChildren()) {
        if (RefPtr<Node> c = cloneNode(*child)) {
            copy->addChild(c.get(), child->getLocalZOrder());
        }
    }
    return copy;
}

} // namespace eng::ui
