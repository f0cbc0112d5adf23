/*
 * Plays a loading animation over the rest of its scene and then clears it away. init builds the
 * cover, the runner, the glow and the letters through InitLoading, which also starts a one-shot
 * timer. When the timer fires, DestorySelf runs a single sequence on the cover: the animated nodes
 * go first, the cover fades, and the music is chosen by the names of the sibling nodes. The
 * members are bare pointers to children, so each is set to null in the step that removes its node.
 */
#include "app/LoadingLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "services/Audio.h"

namespace {

constexpr const char* kDestroyTimer = "DestorySelf";
constexpr int kRunnerFrames = 14;
constexpr float kRunnerFrameTime = 0.1f;
constexpr float kLetterY = 250;
// The bounce: up 10 in 0.1 s, down in 0.05 s; each letter starts 0.1 s after the one before it
// and the whole word repeats every 2.15 s.
constexpr float kBounceHeight = 10;
constexpr float kBounceUp = 0.1f;
constexpr float kBounceDown = 0.05f;
constexpr float kLetterStagger = 0.1f;
constexpr float kBounceWaits = 2.0f;

struct Letter {
    const char* frame;
    float x;
};
constexpr Letter kLetters[LoadingLayer::kLetterCount] = {{"l.png", 535}, {"o.png", 570}, {"a.png", 605},
                                                         {"d.png", 640}, {"i.png", 675}, {"n.png", 710},
                                                         {"g.png", 745}};

}  // namespace

eng::RefPtr<LoadingLayer> LoadingLayer::create() { return eng::makeRef<LoadingLayer>(); }

bool LoadingLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    InitLoading();
    return true;
}

void LoadingLayer::InitLoading()
{
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("Loading_2.plist", "Loading_2.png");

    auto button = eng::ui::Button::create("LogoBg.jpg", "LogoBg.jpg", "LogoBg.jpg", eng::ui::TextureResType::LOCAL);
    // The black tint hides the picture's own colours, so the image serves only as a full-screen
    // surface.
    button->setColor(eng::Color3B::black());
    button->setAnchorPoint({0, 0});
    button->setPosition(0, 0);
    button->setName("cover");
    // At z -1 the cover stays behind the glow at 0 and the runner and letters at 1.
    addChild(button, -1);
    cover = button.get();

    auto runnerSprite = eng::Sprite::create();
    runnerSprite->setPosition(640, 360);
    runnerSprite->setName("runner");
    addChild(runnerSprite, 1);
    runner = runnerSprite.get();
    eng::RefVector<eng::SpriteFrame> frames;
    char name[32];
    for (int i = 1; i <= kRunnerFrames; ++i) {
        // Four digits: "jianying0001.png" ... "jianying0014.png".
        std::snprintf(name, sizeof name, i < 10 ? "jianying000%d.png" : "jianying00%d.png", i);
        frames.push_back(eng::RefPtr<eng::SpriteFrame>(cache.getSpriteFrameByName(name)));
    }
    runner->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, kRunnerFrameTime))));

    auto glowSprite = eng::Sprite::create("loadingguang.png");
    glowSprite->setPosition(640, kLetterY);
    glowSprite->setName("glow");
    addChild(glowSprite, 0);
    glow = glowSprite.get();

    for (int i = 0; i < kLetterCount; ++i) {
        auto letter = eng::Sprite::createWithSpriteFrameName(kLetters[i].frame);
        letter->setPosition(kLetters[i].x, kLetterY);
        addChild(letter, 1);
        // The waits before and after the bounce add up to 2.0 s for each letter, so all keep the
        // same period and the stagger never drifts. For i = 4 the letter waits 0.4 s, moves for
        // 0.15 s and waits 1.6 s, 2.15 s in all.
        float delay = kLetterStagger * static_cast<float>(i);
        letter->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(kBounceUp, {0, kBounceHeight}),
                                  eng::MoveBy::create(kBounceDown, {0, -kBounceHeight}),
                                  eng::DelayTime::create(kBounceWaits - delay))));
        letters[i] = letter.get();
    }

    scheduleOnce([this](float dt) { DestorySelf(dt); }, kShowTime, kDestroyTimer);
}

void LoadingLayer::DestorySelf(float /*dt*/)
{
    // The cover is null once the overlay has emptied itself, so a later call does nothing.
    if (!cover) {
        return;
    }
    // The cover keeps taking touches while it fades, until it is removed.
    cover->runAction(eng::Sequence::create(eng::CallFunc::create([this] { LoadingStop(); }),
                                           eng::FadeTo::create(kCoverFade, 0),
                                           eng::CallFunc::create([this] { startMusicAndEmpty(); })));
}

void LoadingLayer::LoadingStop()
{
    if (runner) {
        runner->stopAllActions();
        runner->removeFromParentAndCleanup(true);
        runner = nullptr;
    }
    // Taken by reference, so that the null is written into the array and not into a copy.
    for (eng::Sprite*& letter : letters) {
        if (letter) {
            letter->stopAllActions();
            letter->removeFromParentAndCleanup(true);
            letter = nullptr;
        }
    }
    if (glow) {
        glow->removeFromParentAndCleanup(true);
        glow = nullptr;
    }
}

void LoadingLayer::startMusicAndEmpty()
{
    // The screen below decides the music: the menu, or a battle.
    if (eng::Node* parent = getParent()) {
        // The names are the ones MenuScene::createScene and GameScene::createScene give their
        // layers. With neither sibling present, no music is started here.
        if (parent->getChildByName("menu")) {
            Audio::getInstance()->playBGM(1);
        }
        if (parent->getChildByName("game")) {
            Audio::getInstance()->playBGM(2);
        }
    }
    // Cleared before the children go, so that DestorySelf finds null and not a pointer to a
    // removed node.
    cover = nullptr;
    removeAllChildren(true);
}
