#include "battle/GameLayer.h"

#include "app/MenuScene.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

eng::RefPtr<GameLayer> GameLayer::create() { return eng::makeRef<GameLayer>(); }

bool GameLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    auto label = eng::ui::Text::create("battle (stand-in)", "", 48);
    label->setPosition(640, 560);
    label->setName("label");
    addChild(label, 1);

    auto button = eng::ui::Button::create();
    button->setTitleText("back to menu");
    button->setTitleFontSize(40);
    button->setContentSize({300, 90});
    button->setPosition(640, 360);
    button->setName("Win_Back");
    button->addTouchEventListener([this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { backToMenu(s, t); });
    addChild(button, 1);
    return true;
}

void GameLayer::backToMenu(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type != eng::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    if (auto menu = MenuScene::createScene()) {
        eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFade, menu));
    }
}
