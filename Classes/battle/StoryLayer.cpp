#include "battle/StoryLayer.h"

#include <cstdint>
#include <cstdio>

#include "data/DataManager.h"
#include "enemies/EnemyCreator.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

// The sheet of the story's characters and dialogue boxes.
constexpr const char* kStorySheet = "Resourse/Story.plist";
constexpr const char* kStoryPicture = "Resourse/Story.png";

constexpr int kLevels = 30;
// Lines per level index 1-30.
constexpr int8_t kLines[kLevels] = {5, 0, 0, 0, 0, 0, 5, 3, 0, 0, 0, 6, 6, 3, 0,
                                    3, 0, 0, 7, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 5};

// Codes whose line is spoken by the right-hand character.
constexpr int kRightSpeaks[] = {82, 122, 124, 142, 192, 194, 196, 252, 302, 304};
// Up to this code only the left character is on stage; at the next the right one appears unlit.
constexpr int kLeftAlone = 71;
constexpr int kRightAppears = 72;

} // namespace

eng::RefPtr<StoryLayer> StoryLayer::create()
{
    return eng::makeRef<StoryLayer>();
}

bool StoryLayer::init()
{
    return eng::Layer::init();
}

int StoryLayer::GetDiaSize(int level)
{
    if (level < 1 || level > kLevels) {
        return 0;
    }
    return kLines[level - 1];
}

void StoryLayer::CreatDialogue(int level, int firstLine)
{
    auto& frames = eng::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(kStorySheet, kStoryPicture);
    frames.addSpriteFramesWithFile("Resourse/Character.plist", "Resourse/Character.png");
    storyLevel = level;
    line = firstLine;

    touchArea = eng::ui::Button::create("Resourse/StoryBG.png", "Resourse/StoryBG.png", "Resourse/StoryBG.png");
    if (touchArea) {
        touchArea->setAnchorPoint({0.5f, 0});
        touchArea->setPosition(640, 0);
        touchArea->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { NextDialogue(s, t); });
        addChild(touchArea.get(), 0);
    }

    leftCharacter = eng::Sprite::createWithSpriteFrameName("Sprite_LL.png");
    if (leftCharacter) {
        leftCharacter->setAnchorPoint({1, 0});
        leftCharacter->setPosition(50, 0);
        leftCharacter->setScaleX(-1);
        addChild(leftCharacter.get(), 1);
    }
    rightCharacter = eng::Sprite::createWithSpriteFrameName("Sprite_WW.png");
    if (rightCharacter) {
        rightCharacter->setAnchorPoint({1, 0});
        rightCharacter->setPosition(1230, 0);
        addChild(rightCharacter.get(), 1);
    }
    SetCharacterState(level * 10 + line);

    dialogue = eng::Sprite::create();
    dialogue->setAnchorPoint({0.5f, 0.5f});
    dialogue->setPosition(640, 100);
    addChild(dialogue.get(), 1);
    showLine();

    // "Tap to go on" means a tap anywhere: the touch area takes its own taps, this the rest.
    if (!tapListener) {
        tapListener = eng::EventListenerTouchOneByOne::create();
        tapListener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return !completed; };
        tapListener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
            NextDialogue(this, eng::ui::Widget::TouchEventType::ENDED);
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(tapListener.get(),
                                                                                                 this);
    }
    setModal(true);
}

void StoryLayer::showLine()
{
    if (!dialogue) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "Story_%d_%d.png", storyLevel, line);
    dialogue->setSpriteFrame(name);
}

void StoryLayer::NextDialogue(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type)
{
    if (type != eng::ui::Widget::TouchEventType::ENDED || completed) {
        return;
    }
    line += 1;
    SetCharacterState(storyLevel * 10 + line);
    if (line > GetDiaSize(storyLevel)) {
        StoryCompleted();
    } else {
        showLine();
    }
}

void StoryLayer::SetCharacterState(int code)
{
    if (!leftCharacter || !rightCharacter) {
        return;
    }
    if (code <= kLeftAlone) {
        leftCharacter->setColor(kSpeaking);
        rightCharacter->setVisible(false);
        return;
    }
    rightCharacter->setVisible(true);
    if (code == kRightAppears) {
        leftCharacter->setColor(kListening);
        rightCharacter->setColor(kUnrevealed);
        return;
    }
    for (int right : kRightSpeaks) {
        if (code == right) {
            leftCharacter->setColor(kListening);
            rightCharacter->setColor(kSpeaking);
            return;
        }
    }
    leftCharacter->setColor(kSpeaking);
    rightCharacter->setColor(kListening);
}

void StoryLayer::StoryCompleted()
{
    completed = true;
    if (onCompleted) {
        onCompleted();
    }
    if (enemyCreator != nullptr) {
        enemyCreator->SetStoryState(true);
    } else {
        ENG_LOGW("StoryLayer::StoryCompleted: no spawner to release");
    }
    DataManager::getInstance().SetStoryShowedState(storyLevel);
    // The touch area is the caller of this; keep the layer's pieces alive until it returns.
    eng::RefPtr<StoryLayer> keep(this);
    // The empty layer stays in the battle; it must not cover it.
    setModal(false);
    if (tapListener) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(tapListener.get());
        tapListener = nullptr;
    }
    removeAllChildren();
    dialogue = nullptr;
    leftCharacter = nullptr;
    rightCharacter = nullptr;
    // The story's pictures are not shown again in this battle: their memory goes back now
    // rather than when the battle ends.
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kStorySheet);
    eng::TextureCache::getInstance().removeTextureForKey(kStoryPicture);
}
