/*
 * Shows a looping pointer on a child sprite, in one of two ways picked by the kind: a run of sheet
 * frames, or one still hand that slides and jumps back. The factory stores the kind and starts the
 * loop, so the node is already animated when the caller receives it.
 */
#include "menus/TutorialHand.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// The transparent picture the frame animations run on.
constexpr const char* kCarrier = "Resourse/touming.png";
constexpr float kSlideTime = 2.0f;

// Frames "<stem>00<n>.png" for n = 1 .. count: the number follows the fixed "00" as it is, so
// the tenth frame is "<stem>0010.png".
eng::RefPtr<eng::Animation> frames(const char* stem, int count, float delay)
{
    auto& cache = eng::SpriteFrameCache::getInstance();
    eng::RefVector<eng::SpriteFrame> list;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s00%d.png", stem, i);
        list.emplace_back(cache.getSpriteFrameByName(name));
    }
    return eng::Animation::createWithSpriteFrames(list, delay);
}

} // namespace

eng::RefPtr<TutorialHand> TutorialHand::createWithKind(int kind)
{
    auto hand = eng::makeRef<TutorialHand>();
    if (!hand || !hand->initWithKind(kind)) {
        return nullptr;
    }
    return hand;
}

bool TutorialHand::initWithKind(int k)
{
    // Stored before playanim, which reads it to choose the loop.
    kind = k;
    playanim();
    return true;
}

void TutorialHand::playanim()
{
    struct Loop {
        const char* stem;
        int count;
        float delay;
    };
    Loop loop{};
    switch (kind) {
    case 1:
        loop = {"tishikuang", 11, 0.05f};
        break;
    case 2:
        loop = {"jiantou", 11, 0.04f};
        break;
    case 3:
        loop = {"shou", 11, 0.05f};
        break;
    case 5:
        loop = {"bowen", 10, 0.1f};
        break;
    case 4:
    case 6: {
        sprite = eng::Sprite::createWithSpriteFrameName("shou001.png");
        addChild(sprite);
        // The target is relative to this node: the hand slides from its origin for two seconds,
        // 500 to the left for kind 4, then Place puts it back at the origin for the next round.
        eng::Vec2 to = kind == 4 ? eng::Vec2(-500, 0) : eng::Vec2(300, 300);
        sprite->runAction(
            eng::RepeatForever::create(
                eng::Sequence::create(eng::MoveTo::create(kSlideTime, to), eng::Place::create({0, 0})).get())
                .get());
        return;
    }
    default:
        return;
    }
    // The frame kinds meet here. One round lasts count times delay: 11 frames at 0.05 s take 0.55
    // s, 10 at 0.1 s take one second.
    sprite = eng::Sprite::create(kCarrier);
    addChild(sprite);
    auto animation = frames(loop.stem, loop.count, loop.delay);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation.get()).get()).get());
}
