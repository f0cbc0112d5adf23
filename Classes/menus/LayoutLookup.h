#pragma once

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

// The named node of the wanted kind in a layout's subtree; null, with a log line naming the
// screen, when the layout lacks it (the screen then leaves that part out).
template <class T> T* findInLayout(eng::Node* root, const std::string& name, const char* screen)
{
    eng::Node* node = root ? eng::ui::seekByName(root, name) : nullptr;
    T* found = dynamic_cast<T*>(node);
    if (found == nullptr) {
        ENG_LOGE("%s: the layout has no %s \"%s\"", screen, node ? "usable" : "node", name.c_str());
    }
    return found;
}

// A panel that covers its opener: the layer takes the whole screen and is modal (nothing beneath
// hears a touch until it goes), and the layout file is loaded into it at z 1. The layout root.
inline eng::RefPtr<eng::Node> coverWithLayout(eng::Layer& panel, const char* file)
{
    auto& director = eng::Director::getInstance();
    panel.setContentSize(director.getVisibleSize());
    panel.setModal(true);
    director.setContentScaleFactor(1.0f);
    eng::RefPtr<eng::Node> layout = eng::ui::LayoutReader::createNodeWithFile(file);
    panel.addChild(layout, 1);
    return layout;
}

// The widget's touches go to the handler of owner (nothing when the widget is missing).
template <class T>
void bindTouch(T* owner, eng::ui::Widget* widget, void (T::*handler)(eng::Ref*, eng::ui::Widget::TouchEventType))
{
    if (widget != nullptr) {
        widget->addTouchEventListener(
            [owner, handler](eng::Ref* s, eng::ui::Widget::TouchEventType t) { (owner->*handler)(s, t); });
    }
}
