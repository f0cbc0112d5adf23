/*
 * Builds a node tree from a JSON layout. buildFrom() parses the text, loads the listed sprite
 * sheets and hands the root object to Builder::build(), which creates the node for its type,
 * applies the common members, then the widget ones, and recurses into the children. Errors are
 * tolerant by design of the flow: a bad member is logged and skipped, a bad child is left out, and
 * a document that cannot be used yields an empty node instead of null.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Picture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

using rapidjson::Value;

// Another or a missing version only causes a warning; the document is read all the same.
constexpr int kFormatVersion = 1;
// Coordinates beyond this are nonsense for a 1280 x 720 screen; clamping keeps the arithmetic finite.
constexpr double kCoordinateLimit = 1e6;

// Builds the nodes of one document. The typed readers share a contract: they return true and write
// the output only if the member exists with the right kind. A missing member is silent, a wrong
// one is logged, and in both cases the output keeps the caller's preset, which serves as the
// default.
class Builder {
public:
    explicit Builder(std::string origin) : origin_(std::move(origin)) {}

    RefPtr<Node> build(const Value& v, int depth, const Size* rootSize);
    void loadSheets(const Value& doc);

private:
    // The value must be a JSON object, which build() checks before anything else reads from it.
    // The returned pointer refers into the document and lives no longer than that.
    const Value* member(const Value& v, const char* key) const
    {
        auto it = v.FindMember(key);
        return it == v.MemberEnd() ? nullptr : &it->value;
    }
    void wrongKind(const char* key, const char* kind)
    {
        ENG_LOGW("layout %s: '%s' of '%s' is not %s", origin_.c_str(), key, current_.c_str(), kind);
    }

    bool number(const Value& v, const char* key, double& out)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        if (!m->IsNumber()) {
            wrongKind(key, "a number");
            return false;
        }
        // Limited to one million either way, so 2e9 reads as 1000000.
        out = std::clamp(m->GetDouble(), -kCoordinateLimit, kCoordinateLimit);
        return true;
    }
    // Goes through number(), so its limit applies here too. Fractions are cut toward zero: 3.7
    // gives 3 and -3.7 gives -3.
    bool integer(const Value& v, const char* key, int& out)
    {
        double d = 0;
        if (!number(v, key, d)) {
            return false;
        }
        out = static_cast<int>(std::clamp(d, double(std::numeric_limits<int>::min()),
                                          double(std::numeric_limits<int>::max())));
        return true;
    }
    bool boolean(const Value& v, const char* key, bool& out)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        if (!m->IsBool()) {
            wrongKind(key, "true or false");
            return false;
        }
        out = m->GetBool();
        return true;
    }
    bool string(const Value& v, const char* key, std::string& out)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        if (!m->IsString()) {
            wrongKind(key, "a string");
            return false;
        }
        // The explicit length keeps text with an embedded zero character whole.
        out.assign(m->GetString(), m->GetStringLength());
        return true;
    }
    bool pair(const Value& v, const char* key, float& a, float& b)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        // Both elements are checked before either output is written, so a and b never hold half a
        // pair.
        if (!m->IsArray() || m->Size() != 2 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber()) {
            wrongKind(key, "a pair of numbers");
            return false;
        }
        a = float(std::clamp((*m)[0].GetDouble(), -kCoordinateLimit, kCoordinateLimit));
        b = float(std::clamp((*m)[1].GetDouble(), -kCoordinateLimit, kCoordinateLimit));
        return true;
    }
    bool color(const Value& v, const char* key, Color3B& out)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        if (!m->IsArray() || m->Size() != 3 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber() || !(*m)[2].IsNumber()) {
            wrongKind(key, "a colour [r, g, b]");
            return false;
        }
        // Clamped before the cast, because converting an out-of-range double to uint8_t is
        // undefined. 300 gives 255, -5 gives 0 and 127.9 gives 127.
        auto channel = [](const Value& c) { return static_cast<uint8_t>(std::clamp(c.GetDouble(), 0.0, 255.0)); };
        out = {channel((*m)[0]), channel((*m)[1]), channel((*m)[2])};
        return true;
    }
    // PIC = {"file": name} | {"frame": name}
    bool picture(const Value& v, const char* key, std::string& name, TextureResType& type)
    {
        const Value* m = member(v, key);
        if (!m) {
            return false;
        }
        if (m->IsObject()) {
            const Value* f = member(*m, "file");
            const Value* fr = member(*m, "frame");
            // "file" wins when both members are strings; a "file" of another kind still lets
            // "frame" be used.
            if (f && f->IsString()) {
                name.assign(f->GetString(), f->GetStringLength());
                type = TextureResType::LOCAL;
                return true;
            }
            if (fr && fr->IsString()) {
                name.assign(fr->GetString(), fr->GetStringLength());
                type = TextureResType::PLIST;
                return true;
            }
        }
        wrongKind(key, "a picture {\"file\": ...} or {\"frame\": ...}");
        return false;
    }

    RefPtr<Node> create(const std::string& type, const Value& v);
    void applyNode(Node& node, const Value& v, bool hasOwnSize);
    void applyWidget(Widget& w, const Value& v);
    void applyTextLooks(const Value& v, std::string& text, std::string& font, float& size, Color3B& color,
                        bool& hasText, bool& hasFont, bool& hasSize, bool& hasColor);

    std::string origin_;
    // Name of the widget being read, used in log messages. Building the children overwrites it, so
    // code after that loop in build() must not rely on it.
    std::string current_;
};

// Has to run before the tree is built, so that pictures given as a sheet frame can find it. An
// entry that is not a string is skipped and the rest are still loaded.
void Builder::loadSheets(const Value& doc)
{
    const Value* sheets = member(doc, "sheets");
    if (!sheets) {
        return;
    }
    if (!sheets->IsArray()) {
        // No widget is being read yet, so the log message gets this name instead.
        current_ = "(file)";
        wrongKind("sheets", "a list of sheet names");
        return;
    }
    for (const Value& s : sheets->GetArray()) {
        if (s.IsString()) {
            loadSpriteSheet(std::string(s.GetString(), s.GetStringLength()));
        } else {
            ENG_LOGW("layout %s: a sheet name is not a string", origin_.c_str());
        }
    }
}

// Makes the node for a type and reads the members only that type has; build() applies the common
// ones afterwards. Returns null for an unknown type. name and res are reused between pictures,
// which works because each is used only after picture() has succeeded and overwritten both.
RefPtr<Node> Builder::create(const std::string& type, const Value& v)
{
    std::string name;
    TextureResType res = TextureResType::LOCAL;
    if (type == "Node") {
        return Node::create();
    }
    if (type == "Sprite") {
        RefPtr<Node> sprite;
        if (picture(v, "image", name, res)) {
            sprite = createSpriteNode(name, res);
        } else {
            sprite = createSpriteNode("", res);
        }
        return sprite;
    }
    if (type == "Panel") {
        RefPtr<Layout> panel = Layout::create();
        if (picture(v, "image", name, res)) {
            panel->setBackGroundImage(name, res);
        }
        return panel;
    }
    if (type == "Button") {
        RefPtr<Button> button = Button::create();
        if (picture(v, "normal", name, res)) {
            // The normal picture sets the button's size here. An explicit "size" is applied later
            // by applyNode() and so takes precedence.
            button->loadTextureNormal(name, res);
        }
        if (picture(v, "pressed", name, res)) {
            button->loadTexturePressed(name, res);
        }
        if (picture(v, "disabled", name, res)) {
            button->loadTextureDisabled(name, res);
        }
        std::string text;
        std::string font;
        float size = 0;
        Color3B c;
        bool hasText = false, hasFont = false, hasSize = false, hasColor = false;
        applyTextLooks(v, text, font, size, c, hasText, hasFont, hasSize, hasColor);
        // Only the members present are passed on. Each title setter would create the title, so a
        // button without any of them stays without one.
        if (hasFont) {
            button->setTitleFontName(font);
        }
        if (hasSize) {
            button->setTitleFontSize(size);
        }
        if (hasColor) {
            button->setTitleColor(c);
        }
        if (hasText) {
            button->setTitleText(text);
        }
        bool zoom = false;
        if (boolean(v, "zoomOnPress", zoom)) {
            button->setPressedActionEnabled(zoom);
        }
        return button;
    }
    if (type == "ImageView") {
        RefPtr<ImageView> image = ImageView::create();
        if (picture(v, "image", name, res)) {
            image->loadTexture(name, res);
        }
        return image;
    }
    if (type == "Text") {
        std::string text;
        std::string font;
        // The size used when "fontSize" is missing or not a number.
        float size = 20;
        Color3B c;
        bool hasText = false, hasFont = false, hasSize = false, hasColor = false;
        applyTextLooks(v, text, font, size, c, hasText, hasFont, hasSize, hasColor);
        RefPtr<Text> label = Text::create(text, font, size);
        if (hasColor) {
            label->setTextColor(c);
        }
        return label;
    }
    if (type == "LoadingBar") {
        RefPtr<LoadingBar> bar = LoadingBar::create();
        if (picture(v, "image", name, res)) {
            bar->loadTexture(name, res);
        }
        double percent = 100;
        // The result can be ignored: on failure percent keeps its preset of 100, a full bar.
        number(v, "percent", percent);
        bar->setPercent(float(percent));
        std::string dir;
        if (string(v, "barDirection", dir)) {
            if (dir == "right") {
                bar->setDirection(LoadingBar::Direction::RIGHT);
            } else if (dir != "left") {
                // "left" is accepted without a call, so the bar keeps the direction it was created
                // with; only other words are logged.
                ENG_LOGW("layout %s: barDirection '%s' of '%s' is neither left nor right", origin_.c_str(),
                         dir.c_str(), current_.c_str());
            }
        }
        return bar;
    }
    if (type == "ScrollView" || type == "ListView") {
        RefPtr<ScrollView> view;
        if (type == "ListView") {
            RefPtr<ListView> list = ListView::create();
            double margin = 0;
            if (number(v, "itemsMargin", margin)) {
                list->setItemsMargin(float(margin));
            }
            view = list;
        } else {
            view = ScrollView::create();
        }
        if (picture(v, "image", name, res)) {
            view->setBackGroundImage(name, res);
        }
        std::string dir;
        if (string(v, "direction", dir)) {
            if (dir == "horizontal") {
                view->setDirection(ScrollView::Direction::HORIZONTAL);
            } else if (dir == "vertical") {
                // An accepted direction is set on the view; "both" is taken for a ScrollView only,
                // and on a ListView it ends in the warning below.
                view->setDirection(ScrollView::Direction::VERTICAL);
            } else if (dir == "both" && type == "ScrollView") {
                view->setDirection(ScrollView::Direction::BOTH);
            } else {
                ENG_LOGW("layout %s: direction '%s' of '%s' is not understood", origin_.c_str(), dir.c_str(),
                         current_.c_str());
            }
        }
        bool inertia = true;
        if (boolean(v, "inertia", inertia)) {
            view->setInertiaScrollEnabled(inertia);
        }
        return view;
    }
    return nullptr;
}

// Reads the text members shared by Button and Text. The flags tell the caller which values came
// from the file, since an untouched output cannot be told from one that was set.
void Builder::applyTextLooks(const Value& v, std::string& text, std::string& font, float& size, Color3B& c,
                             bool& hasText, bool& hasFont, bool& hasSize, bool& hasColor)
{
    hasText = string(v, "text", text);
    hasFont = string(v, "font", font);
    double s = 0;
    hasSize = number(v, "fontSize", s);
    if (hasSize) {
        size = float(s);
    }
    hasColor = color(v, "textColor", c);
}

// Applies the members every node type has. A missing member leaves the node's current value, which
// create() may already have set, as with the size of a button. current_ must still hold this
// node's name on entry.
void Builder::applyNode(Node& node, const Value& v, bool hasOwnSize)
{
    node.setName(current_);
    int tag = 0;
    if (integer(v, "tag", tag)) {
        node.setTag(tag);
    }
    float a = 0;
    float b = 0;
    if (pair(v, "anchor", a, b)) {
        node.setAnchorPoint({a, b});
    }
    // A text's size is its string's; a layout size would only distort it.
    if (pair(v, "size", a, b) && !hasOwnSize) {
        node.setContentSize({std::max(a, 0.0f), std::max(b, 0.0f)});
    }
    if (pair(v, "position", a, b)) {
        node.setPosition(a, b);
    }
    int z = 0;
    if (integer(v, "z", z)) {
        node.setLocalZOrder(z);
    }
    bool visible = true;
    if (boolean(v, "visible", visible)) {
        node.setVisible(visible);
    }
    double rotation = 0;
    if (number(v, "rotation", rotation)) {
        node.setRotation(float(rotation));
    }
    if (pair(v, "scale", a, b)) {
        node.setScale(a, b);
    }
    int opacity = 255;
    if (integer(v, "opacity", opacity)) {
        // Clamped before the narrowing cast; 300 would otherwise wrap to 44 instead of giving 255.
        node.setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    }
    Color3B c;
    if (color(v, "color", c)) {
        node.setColor(c);
    }
}

void Builder::applyWidget(Widget& w, const Value& v)
{
    bool flag = false;
    if (boolean(v, "touchEnabled", flag)) {
        w.setTouchEnabled(flag);
    }
    if (boolean(v, "enabled", flag)) {
        w.setEnabled(flag);
    }
    if (boolean(v, "bright", flag)) {
        w.setBright(flag);
    }
    if (boolean(v, "swallowTouches", flag)) {
        w.setSwallowTouches(flag);
    }
}

// Builds one widget and everything below it, or returns null if the value is not an object or lies
// too deep. rootSize is given for the root only. The steps depend on their order: type-specific
// members, then the common ones with the size, then scrolling, which needs that size, and the
// children last.
RefPtr<Node> Builder::build(const Value& v, int depth, const Size* rootSize)
{
    if (!v.IsObject()) {
        ENG_LOGW("layout %s: a widget is not an object, left out", origin_.c_str());
        return nullptr;
    }
    // The root has depth 0, so the root and kMaxDepth levels below it are built. This also bounds
    // the recursion, which the parser does not do.
    if (depth > LayoutReader::kMaxDepth) {
        ENG_LOGW("layout %s: widgets nested deeper than %d are left out", origin_.c_str(), LayoutReader::kMaxDepth);
        return nullptr;
    }
    current_.clear();
    string(v, "name", current_);
    // A copy, because current_ is shared state that changes as soon as another widget is read.
    std::string name = current_;
    std::string type = "Node";
    if (const Value* t = member(v, "type")) {
        if (t->IsString()) {
            type.assign(t->GetString(), t->GetStringLength());
        } else {
            wrongKind("type", "a string");
        }
    }
    RefPtr<Node> node = create(type, v);
    if (!node) {
        // Kept as a plain node so that its children and the names below it survive.
        ENG_LOGW("layout %s: unknown widget type '%s' of '%s', built as a plain node", origin_.c_str(), type.c_str(),
                 name.c_str());
        node = Node::create();
    }
    current_ = name;
    // The root takes the design size unless it has a "size" member. The test is for presence only,
    // so a malformed one also keeps the design size away.
    if (rootSize && !member(v, "size")) {
        node->setContentSize(*rootSize);
    }
    applyNode(*node, v, type == "Text");
    if (auto* w = dynamic_cast<Widget*>(node.get())) {
        applyWidget(*w, v);
    }
    if (auto* layout = dynamic_cast<Layout*>(node.get())) {
        Color3B bg;
        if (color(v, "backgroundColor", bg)) {
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(bg);
        }
        int bgOpacity = 255;
        // Read independently of the colour: an opacity alone is stored but does not switch the
        // solid background on.
        if (integer(v, "backgroundOpacity", bgOpacity)) {
            layout->setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(bgOpacity, 0, 255)));
        }
    }
    if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
        float a = 0;
        float b = 0;
        if (pair(v, "innerSize", a, b)) {
            view->setInnerContainerSize({std::max(a, 0.0f), std::max(b, 0.0f)});
        }
        // Show the top (vertical) and left edge first.
        view->setInnerContainerPosition({0, view->getContentSize().height - view->getInnerContainerSize().height});
    }
    if (const Value* children = member(v, "children")) {
        if (!children->IsArray()) {
            wrongKind("children", "a list");
        } else {
            // A child that cannot be built is skipped and its siblings are still added. Passing
            // the child's own z keeps the value that applyNode() read for it.
            for (const Value& c : children->GetArray()) {
                if (RefPtr<Node> child = build(c, depth + 1, nullptr)) {
                    node->addChild(child.get(), child->getLocalZOrder());
                }
            }
        }
    }
    // Done after the children are in, so that the jump works on the complete list.
    if (auto* list = dynamic_cast<ListView*>(node.get())) {
        list->jumpToTop();
    }
    return node;
}

// Never returns null: each failure is logged and answered with an empty node, so callers can add
// the result without a check. The text is parsed by length and needs no terminating zero.
RefPtr<Node> buildFrom(std::string_view json, const std::string& origin)
{
    rapidjson::Document doc;
    // Iterative parsing: deep nesting in a damaged file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        ENG_LOGE("layout %s: ParseError at %zu: %s", origin.c_str(), doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return Node::create();
    }
    if (!doc.IsObject()) {
        ENG_LOGE("layout %s: error: the document is not an object", origin.c_str());
        return Node::create();
    }
    // Const access: the mutable member iterators compare ambiguously under C++20.
    const Value& top = doc;
    auto version = top.FindMember("version");
    if (version == top.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kFormatVersion) {
        ENG_LOGW("layout %s: version is not %d, reading it anyway", origin.c_str(), kFormatVersion);
    }
    Builder builder(origin);
    builder.loadSheets(top);
    // Used when "size" is missing or malformed, which is not logged. Negative values given in the
    // file become 0.
    Size designSize(1280, 720);
    auto size = top.FindMember("size");
    if (size != top.MemberEnd() && size->value.IsArray() && size->value.Size() == 2 && size->value[0].IsNumber() &&
        size->value[1].IsNumber()) {
        designSize = {float(std::clamp(size->value[0].GetDouble(), 0.0, kCoordinateLimit)),
                      float(std::clamp(size->value[1].GetDouble(), 0.0, kCoordinateLimit))};
    }
    auto root = top.FindMember("root");
    if (root == top.MemberEnd()) {
        ENG_LOGE("layout %s: error: no root widget", origin.c_str());
        return Node::create();
    }
    RefPtr<Node> tree = builder.build(root->value, 0, &designSize);
    // build() gives null when the root is not an object; the empty node stands in for it.
    return tree ? tree : Node::create();
}

}  // namespace

RefPtr<Node> LayoutReader::createNodeWithFile(const std::string& file)
{
    std::optional<std::string> data = FileUtils::getInstance().getDataFromFile(file);
    if (!data) {
        ENG_LOGE("layout %s: error: cannot be read", file.c_str());
        return Node::create();
    }
    return buildFrom(*data, file);
}

// origin is used only to label log messages; nothing is read from it.
RefPtr<Node> LayoutReader::createNodeFromString(std::string_view json, const std::string& origin)
{
    return buildFrom(json, origin);
}

}  // namespace eng::ui
