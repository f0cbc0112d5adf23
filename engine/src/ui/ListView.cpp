/*
 * Keeps an ordered row or column of widgets in the scroll view's inner container and tracks which
 * one is pressed or selected. The item list runs beside the container's children: insertion writes
 * the list and then the container, while removal goes through the container, which calls back so
 * that list, selection and press are corrected in one place. Changes to items, margin, gravity or
 * view size end in doLayout, which sizes the container and places the items. Presses come from the
 * scroll view's touch handling and leave as start and end events.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng::ui {

ListView::ListView() = default;
ListView::~ListView() = default;

RefPtr<ListView> ListView::create() { return makeRef<ListView>(); }

bool ListView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem()
{
    if (!model_) {
        ENG_LOGW("ui: list view '%s' has no item model", getName().c_str());
        return;
    }
    RefPtr<Widget> item = model_->clone();
    pushBackCustomItem(item.get());
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, ssize_t(items_.size())); }

// A null item or one already in the list is ignored, so a widget never appears twice. The index is
// clamped rather than refused: with three items, 99 appends and -5 puts the item first.
void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (!item) {
        return;
    }
    RefPtr<Widget> keep(item);
    if (getIndex(item) >= 0) {
        return;
    }
    index = std::clamp<ssize_t>(index, 0, ssize_t(items_.size()));
    items_.insert(items_.begin() + index, keep);
    getInnerContainer()->addChild(item, item->getLocalZOrder());
    doLayout();
}

void ListView::removeItem(ssize_t index)
{
    if (Widget* item = getItem(index)) {
        // The container reports the removal back (containerChildRemoved).
        getInnerContainer()->removeChild(item, true);
    }
}

void ListView::removeLastItem() { removeItem(ssize_t(items_.size()) - 1); }

void ListView::removeAllItems()
{
    // The flag holds back the layout that containerChildRemoved would otherwise run for each
    // child; one doLayout follows at the end.
    layingOut_ = true;
    getInnerContainer()->removeAllChildren(true);
    layingOut_ = false;
    items_.clear();
    selected_ = -1;
    pressedItem_ = -1;
    doLayout();
}

// Erasing shifts the later items down, so a selection behind the gap moves with its item: with 3
// selected, removing 1 leaves 2 selected. Removing the selected item clears the selection. A press
// in progress is dropped, so its release reports nothing.
void ListView::containerChildRemoved(Node* child)
{
    auto it = std::find_if(items_.begin(), items_.end(), [&](const RefPtr<Widget>& w) { return w.get() == child; });
    if (it == items_.end()) {
        return;
    }
    ssize_t index = it - items_.begin();
    items_.erase(it);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    pressedItem_ = -1;
    if (!layingOut_) {
        doLayout();
    }
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= ssize_t(items_.size())) {
        return nullptr;
    }
    return items_[size_t(index)].get();
}

ssize_t ListView::getIndex(Widget* item) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) {
            return ssize_t(i);
        }
    }
    return -1;
}

void ListView::setItemsMargin(float margin)
{
    if (margin == margin_) {
        return;
    }
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity)
{
    gravity_ = gravity;
    doLayout();
}

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void ListView::addChild(Node* child, int localZ)
{
    auto* widget = dynamic_cast<Widget*>(child);
    if (!widget) {
        ENG_LOGW("ui: list view '%s' takes only widgets as items", getName().c_str());
        return;
    }
    // insertCustomItem reads the order from the widget when adding it to the container, so it must
    // be set first.
    widget->setLocalZOrder(localZ);
    pushBackCustomItem(widget);
}

void ListView::addChild(Node* child, int localZ, int tag)
{
    if (child) {
        child->setTag(tag);
    }
    addChild(child, localZ);
}

void ListView::addChild(Node* child, int localZ, const std::string& name)
{
    if (child) {
        child->setName(name);
    }
    addChild(child, localZ);
}

void ListView::removeChild(Node* child, bool cleanup) { getInnerContainer()->removeChild(child, cleanup); }

void ListView::removeAllChildren(bool cleanup) { removeAllItems(); }

void ListView::setContentSize(const Size& size)
{
    ScrollView::setContentSize(size);
    doLayout();
}

// The first pass adds up scaled lengths and the margins between items to size the container, the
// second places the items. Three items 40 high with margin 10 need 140. In a vertical list y
// points up, so the first item's top is at 140 and, anchored at its middle, it sits at 120; the
// next one sits at 70.
void ListView::doLayout()
{
    if (!getInnerContainer() || layingOut_) {
        return;
    }
    layingOut_ = true;
    const Size& view = getContentSize();
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        // A negative scale mirrors an item but it still takes up room, hence the absolute value.
        total += (horizontal ? s.width * std::fabs(items_[i]->getScaleX()) : s.height * std::fabs(items_[i]->getScaleY()));
        if (i + 1 < items_.size()) {
            total += margin_;
        }
    }
    Size inner = horizontal ? Size(std::max(total, view.width), view.height)
                            : Size(view.width, std::max(total, view.height));
    setInnerContainerSize(inner);
    inner = getInnerContainerSize();
    float offset = 0;
    for (auto& item : items_) {
        Size s = item->getContentSize();
        s.width *= std::fabs(item->getScaleX());
        s.height *= std::fabs(item->getScaleY());
        const Vec2& a = item->getAnchorPoint();
        Vec2 p;
        if (horizontal) {
            float y = inner.height - s.height;  // TOP
            if (gravity_ == Gravity::BOTTOM) {
                y = 0;
            } else if (gravity_ == Gravity::CENTER_VERTICAL) {
                y = (inner.height - s.height) / 2;
            }
            p = {offset + a.x * s.width, y + a.y * s.height};
            offset += s.width + margin_;
        } else {
            float x = 0;  // LEFT
            // A gravity meant for the other axis matches neither test and leaves the item at the
            // left.
            if (gravity_ == Gravity::RIGHT) {
                x = inner.width - s.width;
            } else if (gravity_ == Gravity::CENTER_HORIZONTAL) {
                x = (inner.width - s.width) / 2;
            }
            float top = inner.height - offset;
            p = {x + a.x * s.width, top - s.height + a.y * s.height};
            offset += s.height + margin_;
        }
        item->setPosition(p);
    }
    layingOut_ = false;
}

// A touch on a child widget is traced up through its parents. A touch on the list itself has no
// sender and is tested against the items in list order, where the first visible hit wins. Gives -1
// when no item is found, as for a press in a margin.
ssize_t ListView::itemIndexFor(Widget* sender, const Vec2& p) const
{
    if (sender) {
        // The item is the sender's ancestor that sits directly in the container.
        for (Node* n = sender; n; n = n->getParent()) {
            if (n->getParent() == getInnerContainer()) {
                return getIndex(dynamic_cast<Widget*>(n));
            }
        }
        return -1;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        Widget* item = items_[i].get();
        if (item->isVisible() && item->Widget::hitTest(p)) {
            return ssize_t(i);
        }
    }
    return -1;
}

void ListView::onPressBegan(Widget* sender, const Vec2& p)
{
    pressedItem_ = itemIndexFor(sender, p);
    if (pressedItem_ >= 0) {
        selected_ = pressedItem_;
        report(EventType::ON_SELECTED_ITEM_START);
    }
}

void ListView::onPressReleased(Widget* sender, const Vec2& p, bool scrolled)
{
    ssize_t pressed = pressedItem_;
    pressedItem_ = -1;
    if (pressed >= 0 && !scrolled && pressed < ssize_t(items_.size())) {
        selected_ = pressed;
        report(EventType::ON_SELECTED_ITEM_END);
    }
}

void ListView::report(EventType type)
{
    if (listCallback_) {
        // The callback may drop the last reference to the list or replace the callback itself, so
        // both are held locally during the call.
        RefPtr<ListView> hold(this);
        ListViewCallback callback = listCallback_;
        callback(this, type);
    }
}

void ListView::describe(NodeDescription& out) const
{
    out.type = "ListView";
    out.picture = getBackGroundImageFile();
}

RefPtr<Widget> ListView::createCloneInstance() const { return makeRef<ListView>(); }

void ListView::copySpecialProperties(const Widget& source)
{
    ScrollView::copySpecialProperties(source);
    auto& l = static_cast<const ListView&>(source);
    margin_ = l.margin_;
    gravity_ = l.gravity_;
    listCallback_ = l.listCallback_;
    if (l.model_) {
        model_ = l.model_->clone();
    }
}

// Going through pushBackCustomItem fills items_ as well as the container; adding the copies to the
// container alone would leave the clone with no items to lay out or select.
void ListView::copyClonedChildren(const Widget& source)
{
    for (const auto& item : static_cast<const ListView&>(source).items_) {
        if (RefPtr<Widget> copy = item->clone()) {
            pushBackCustomItem(copy.get());
        }
    }
}

}  // namespace eng::ui
