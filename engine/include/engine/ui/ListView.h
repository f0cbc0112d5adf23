#pragma once

#include <sys/types.h>

#include <functional>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

// A scroll view whose children are items laid out one after the other (top to bottom when
// vertical, left to right when horizontal) with a margin between them; the inner container
// grows to hold them. A touch that begins on an item reports ON_SELECTED_ITEM_START and makes
// it the current selection; its release reports ON_SELECTED_ITEM_END unless the touch turned
// into a scroll.
class ListView : public ScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    using ListViewCallback = std::function<void(Ref* sender, EventType type)>;

    ListView();
    static RefPtr<ListView> create();
    bool init() override;

    // The template pushBackDefaultItem clones.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_.get(); }
    void pushBackDefaultItem();
    void pushBackCustomItem(Widget* item);
    // index beyond the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // Null when out of range.
    Widget* getItem(ssize_t index) const;
    const RefVector<Widget>& getItems() const { return items_; }
    // -1 when the widget is not an item.
    ssize_t getIndex(Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Where items sit across the list (LEFT/RIGHT/CENTER_HORIZONTAL for a vertical list).
    void setGravity(Gravity gravity);
    // -1 until an item was touched.
    ssize_t getCurSelectedIndex() const { return selected_; }

    void addEventListener(ListViewCallback callback) { listCallback_ = std::move(callback); }
    using ScrollView::addEventListener;

    // Widgets added as children become items; other nodes are refused with a log line.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // Places the items again (done after every change; call after resizing an item).
    void doLayout();

    void setContentSize(const Size& size) override;
    void describe(NodeDescription& out) const override;

protected:
    ~ListView() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    void copyClonedChildren(const Widget& source) override;
    void onPressBegan(Widget* sender, const Vec2& p) override;
    void onPressReleased(Widget* sender, const Vec2& p, bool scrolled) override;
    void containerChildRemoved(Node* child) override;

private:
    void report(EventType type);
    ssize_t itemIndexFor(Widget* sender, const Vec2& p) const;

    RefVector<Widget> items_;
    RefPtr<Widget> model_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::LEFT;
    ssize_t selected_ = -1;
    ssize_t pressedItem_ = -1;
    bool layingOut_ = false;
    ListViewCallback listCallback_;
};

}  // namespace eng::ui
