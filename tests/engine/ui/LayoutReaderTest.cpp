/*
 * Tests how LayoutReader turns JSON text into a tree of nodes and widgets. One well-formed menu is
 * built and checked by name, property by property, and serves again as the source of a list item
 * that is cloned. A table of damaged documents then checks that each one logs its problem, still
 * yields a root node and can be drawn. A missing file must likewise give an empty node and raise
 * the missing-file count.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace eng::ui::testing {
namespace {

// Several values here are left out or out of range on purpose: Root has no size, Btn has neither
// size nor anchor, and Hp asks for 250 percent. The first test below checks what the reader puts
// in their place, so changing this text changes both tests that use it.
const char* kMenu = R"({
  "version": 1, "size": [1280, 720],
  "root": {"type": "Panel", "name": "Root", "children": [
    {"type": "Node", "name": "Band", "position": [100, 50], "children": [
      {"type": "Button", "name": "Btn", "tag": 7, "position": [40, 30], "z": 3,
       "normal": {"file": "red.png"}, "pressed": {"file": "green.png"}, "disabled": {"file": "blue.png"},
       "bright": false,
       "children": [{"type": "Text", "name": "Label", "text": "12", "fontSize": 20, "textColor": [255, 0, 0]}]},
      {"type": "ImageView", "name": "Sized", "image": {"file": "red.png"}, "size": [80, 40], "visible": false}
    ]},
    {"type": "LoadingBar", "name": "Hp", "image": {"file": "green.png"}, "percent": 250, "barDirection": "right"},
    {"type": "ScrollView", "name": "Scroll", "size": [600, 300], "innerSize": [2000, 300],
     "direction": "horizontal", "inertia": false,
     "children": [{"type": "ImageView", "name": "Table_1", "position": [300, 150], "image": {"file": "blue.png"}}]},
    {"type": "ListView", "name": "List", "size": [300, 200], "itemsMargin": 8, "children": [
      {"type": "Panel", "name": "listItem", "size": [300, 60], "tag": 3001, "children": [
        {"type": "ImageView", "name": "Image_Logo", "position": [30, 30]},
        {"type": "Button", "name": "Button_Purchase", "position": [250, 30], "size": [60, 40]}]}]}
  ]}
})";

// Walks down from the root one named parent at a time. The raw pointers are owned by the tree,
// which root keeps alive, and each lookup is asserted non-null before it is used.
TEST_F(UiTest, LayoutIsFoundByNameInsideNamedParents)
{
    RefPtr<Node> root = LayoutReader::createNodeFromString(kMenu, "menu");
    scene->addChild(root.get());
    EXPECT_EQ(root->getName(), "Root");
    // Root gives no size of its own and takes the document's 1280 x 720.
    EXPECT_EQ(root->getContentSize(), Size(1280, 720));

    Node* band = root->getChildByName("Band");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getPosition(), Vec2(100, 50));
    // The plain Node has its anchor in the lower-left corner, while the Button below defaults to
    // its centre.
    EXPECT_EQ(band->getAnchorPoint(), Vec2(0, 0));
    auto* btn = band->getChildByName<Button>("Btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getTag(), 7);
    EXPECT_EQ(btn->getLocalZOrder(), 3);
    EXPECT_EQ(btn->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With no size in the layout, the button takes that of its picture, 8 x 4.
    EXPECT_EQ(btn->getContentSize(), Size(8, 4));
    // "bright": false changes the look only: the disabled picture is current, yet the button still
    // takes touches.
    EXPECT_FALSE(btn->isBright());
    EXPECT_TRUE(btn->isTouchEnabled());
    EXPECT_EQ(btn->getCurrentPictureName(), "blue.png");
    auto* label = btn->getChildByName<Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12");
    // The layout gives three colour channels; the missing alpha becomes 255.
    EXPECT_EQ(label->getTextColor(), (Color4B{255, 0, 0, 255}));
    EXPECT_FALSE(label->isTouchEnabled());

    auto* sized = band->getChildByName<ImageView>("Sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), Size(80, 40));
    EXPECT_FALSE(sized->isVisible());

    auto* hp = root->getChildByName<LoadingBar>("Hp");
    ASSERT_NE(hp, nullptr);
    // 250 is clamped to 100.
    EXPECT_EQ(hp->getPercent(), 100);
    EXPECT_EQ(hp->getDirection(), LoadingBar::Direction::RIGHT);

    auto* scroll = root->getChildByName<ScrollView>("Scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(scroll->isInertiaScrollEnabled());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(2000, 300));
    EXPECT_NE(scroll->getChildByName("Table_1"), nullptr);
    // Children of a scroll view live in its inner container, and a lookup on the view itself must
    // reach the same node.
    EXPECT_EQ(scroll->getInnerContainer()->getChildByName("Table_1"), scroll->getChildByName("Table_1"));

    auto* list = root->getChildByName<ListView>("List");
    ASSERT_NE(list, nullptr);
    // A child in the layout becomes a list item, not just a child node.
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItemsMargin(), 8);
    EXPECT_EQ(list->getChildByName("listItem"), list->getItem(0));

    // The recursive helpers look through every level, scroll containers included.
    EXPECT_EQ(seekByName(root.get(), "Button_Purchase"), seekByName(list->getItem(0), "Button_Purchase"));
    EXPECT_NE(findWidgetByName(root.get(), "Table_1"), nullptr);
    EXPECT_EQ(seekByName(root.get(), "NoSuchName"), nullptr);
    // The name exists but belongs to a Text, so asking for a Button gives null.
    EXPECT_EQ(seekByName<Button>(root.get(), "Label"), nullptr);

    // The tree dump shows the texts.
    app->step();
    std::string dump = dumpTreeJson(root.get());
    // Searching with the quotes included matches the whole text value, not digits inside some
    // number.
    EXPECT_NE(dump.find("\"12\""), std::string::npos) << dump;
}

// One damaged document, a fragment its log output must contain, and the number of direct children
// the root should still have. json is a std::string because deep() builds its text at run time,
// and a bare pointer into that would dangle.
struct BadLayout {
    const char* what;
    std::string json;
    const char* logged;
    size_t rootChildren;
};

class BadLayouts : public UiTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayouts, AreLoggedAndBuildWhatTheyCan)
{
    const BadLayout& c = GetParam();
    // Capture starts just before the build and is taken right after it, so the lines belong to
    // this document alone.
    log::startCapture();
    RefPtr<Node> root = LayoutReader::createNodeFromString(c.json, "bad");
    std::string lines = log::takeCaptured();
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_NE(lines.find(c.logged), std::string::npos) << c.what << "\n" << lines;
    EXPECT_EQ(root->getChildrenCount(), c.rootChildren) << c.what;
    scene->addChild(root.get());
    app->step();  // and it draws
}

// Wraps an empty object in the given number of nested nodes. For example, deep(1) gives a root
// Node whose children array holds just {}. The second loop closes one array and one object for
// every pair the first loop opened, which keeps the JSON well formed at any depth.
std::string deep(int levels)
{
    std::string s = R"({"version": 1, "root": )";
    for (int i = 0; i < levels; ++i) {
        s += R"({"type": "Node", "children": [)";
    }
    s += "{}";
    for (int i = 0; i < levels; ++i) {
        s += "]}";
    }
    return s + "}";
}

// Text that cannot be parsed or has no usable root expects 0 children. The other cases expect 1,
// because a fault costs only the part it touches: the number 3 in a children array is skipped
// while the Node beside it is built. The count covers direct children of the root, so the 80-level
// document also expects 1, although its nesting passes the limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayouts,
    ::testing::Values(
        BadLayout{"not json", "{\"version\": 1, \"root\": {", "ParseError", 0},
        BadLayout{"empty", "", "ParseError", 0},
        BadLayout{"array document", "[1, 2]", "not an object", 0},
        BadLayout{"no root", R"({"version": 1})", "no root", 0},
        BadLayout{"unknown type keeps the children",
                  R"({"version": 1, "root": {"type": "Gizmo", "name": "G", "children": [{"type": "Node"}]}})",
                  "unknown widget type 'Gizmo'", 1},
        BadLayout{"missing picture", R"({"version": 1, "root": {"children": [
                    {"type": "Button", "name": "B", "normal": {"file": "nowhere.png"}}]}})",
                  "nowhere.png", 1},
        BadLayout{"missing frame", R"({"version": 1, "root": {"children": [
                    {"type": "ImageView", "image": {"frame": "nowhere_frame.png"}}]}})",
                  "nowhere_frame.png", 1},
        BadLayout{"wrong kinds", R"({"version": 1, "root": {"children": [
                    {"type": "Button", "name": "B", "position": "left", "tag": "x", "visible": 1,
                     "normal": "red.png", "children": 5, "scale": [1], "color": [1, 2]}]}})",
                  "'position' of 'B' is not a pair of numbers", 1},
        BadLayout{"child not an object", R"({"version": 1, "root": {"children": [3, {"type": "Node"}]}})",
                  "not an object", 1},
        BadLayout{"huge numbers", R"({"version": 1, "root": {"children": [
                    {"type": "Text", "text": "x", "fontSize": 1e300, "z": 1e300, "tag": -1e300,
                     "opacity": 9999, "position": [1e308, -1e308]}]}})",
                  "", 1},
        BadLayout{"too deep", deep(80), "nested deeper than 64", 1},
        BadLayout{"list takes widgets only", R"({"version": 1, "root": {"children": [
                    {"type": "ListView", "children": [{"type": "Node"}, {"type": "Panel"}]}]}})",
                  "takes only widgets", 1}));

TEST_F(UiTest, MissingLayoutFileIsCountedAndGivesAnEmptyNode)
{
    // The counter belongs to a shared instance and may already be above zero, so only its increase
    // is checked.
    int before = FileUtils::getInstance().getMissingCount();
    RefPtr<Node> root = LayoutReader::createNodeWithFile("Menu/NoSuchLayout.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(FileUtils::getInstance().getMissingCount(), before + 1);
}

TEST_F(UiTest, CloneCopiesATemplateWithItsChildren)
{
    RefPtr<Node> root = LayoutReader::createNodeFromString(kMenu, "menu");
    scene->addChild(root.get());
    auto* list = root->getChildByName<ListView>("List");
    Widget* item = list->getItem(0);
    auto* purchase = item->getChildByName<Button>("Button_Purchase");
    // The title and the listener are set in code and do not appear in the layout, so finding them
    // on the copies proves that clone() carries over the live state.
    purchase->setTitleText("Buy");
    int clicks = 0;
    purchase->addClickEventListener([&](Ref*) { ++clicks; });

    // The template has to be cloned before the list is emptied; item and purchase are not used
    // after that point.
    RefPtr<Widget> model = item->clone();
    list->removeAllItems();
    EXPECT_EQ(list->getItems().size(), 0u);
    for (int i = 0; i < 3; ++i) {
        // This reference ends with each pass of the loop, so from then on the list has to keep the
        // copy alive.
        RefPtr<Widget> copy = model->clone();
        copy->setTag(3001 + i);
        list->pushBackCustomItem(copy.get());
    }
    ASSERT_EQ(list->getItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Widget* c = list->getItem(i);
        EXPECT_EQ(c->getName(), "listItem");
        EXPECT_EQ(c->getTag(), 3001 + i);
        EXPECT_EQ(c->getContentSize(), Size(300, 60));
        auto* b = c->getChildByName<Button>("Button_Purchase");
        ASSERT_NE(b, nullptr);
        // The button must hang under its own copy, not under the template.
        EXPECT_EQ(b->getParent(), c);
        EXPECT_EQ(b->getTitleText(), "Buy");
        EXPECT_EQ(b->getContentSize(), Size(60, 40));
        EXPECT_EQ(b->getPosition(), Vec2(250, 30));
        EXPECT_NE(c->getChildByName("Image_Logo"), nullptr);
    }
    // Top to bottom, 8 apart; the inner container grew to hold them (3 x 60 + 2 x 8 < 200).
    EXPECT_EQ(list->getItem(0)->getPositionY(), 200 - 60);
    // An item's y is its lower edge, 200 - (i * 68 + 60): item 1 lies at 72 and item 2 at 4.
    EXPECT_EQ(list->getItem(1)->getPositionY(), 200 - 128);
    EXPECT_EQ(list->getItem(2)->getPositionY(), 200 - 196);

    // Listeners come along with the copy.
    Widget* third = list->getItem(2);
    // The origin relative to the anchor is the button's centre in world coordinates, wherever the
    // list has placed it.
    Vec2 at = third->getChildByName("Button_Purchase")->convertToWorldSpaceAR({0, 0});
    tap(at);
    // All copies share the one counter, so 1 means that just the tapped button fired.
    EXPECT_EQ(clicks, 1);

    // An item removed by itself leaves the list too.
    list->getItem(1)->removeFromParent();
    ASSERT_EQ(list->getItems().size(), 2u);
    // The former third item moves up to index 1 and from y 4 to y 72, closing the gap.
    EXPECT_EQ(list->getItem(1)->getTag(), 3003);
    EXPECT_EQ(list->getItem(1)->getPositionY(), 200 - 128);
}

}  // namespace
}  // namespace eng::ui::testing
