#include "menus/MenuLayer.h"

#include "app/LogoScene.h"
#include "app/UpgradeScene.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

void addButton(eng::Node* parent, const char* name, const char* title, float x, float y,
               eng::ui::Widget::TouchCallback handler)
{
    auto button = eng::ui::Button::create();
    button->setTitleText(title);
    button->setTitleFontSize(40);
    button->setContentSize({300, 90});
    button->setPosition(x, y);
    button->setName(name);
    button->addTouchEventListener(std::move(handler));
    parent->addChild(button, 1);
}

void fadeTo(eng::RefPtr<eng::Scene> scene, float seconds)
{
    if (scene) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(seconds, scene));
    }
}

}  // namespace

eng::RefPtr<MenuLayer> MenuLayer::create() { return eng::makeRef<MenuLayer>(); }

bool MenuLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    auto label = eng::ui::Text::create("main menu (stand-in)", "", 48);
    label->setPosition(640, 560);
    label->setName("label");
    addChild(label, 1);
    addButton(this, "levels", "levels", 640, 360, [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { openLevel(s, t); });
    addButton(this, "Button_Back", "back", 640, 200, [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { TurnBack(s, t); });
    return true;
}

void MenuLayer::TurnBack(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::ENDED) {
        fadeTo(LogoScene::create(), kFade);
    }
}

void MenuLayer::openLevel(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::ENDED) {
        fadeTo(UpgradeScene::create(), kFade);
    }
}
