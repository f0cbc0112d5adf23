#include "menus/UpgradeLayer.h"

#include "app/GameScene.h"
#include "app/MenuScene.h"
#include "data/DataSave.h"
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

eng::RefPtr<UpgradeLayer> UpgradeLayer::create() { return eng::makeRef<UpgradeLayer>(); }

bool UpgradeLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    auto label = eng::ui::Text::create("upgrade hub (stand-in)", "", 48);
    label->setPosition(640, 560);
    label->setName("label");
    addChild(label, 1);
    addButton(this, "fight", "fight", 640, 360, [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { godie(s, t); });
    addButton(this, "Button_Back", "back", 640, 200, [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { TurnBack(s, t); });
    return true;
}

void UpgradeLayer::godie(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::ENDED) {
        fadeTo(GameScene::createScene(), kFade);
    }
}

void UpgradeLayer::TurnBack(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type == eng::ui::Widget::TouchEventType::ENDED && DataSave::getInstance().loadGameData("guide") != 0) {
        fadeTo(MenuScene::create(), kFade);
    }
}
