#include "combat/ComboShow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// The empty carrier picture: a sprite showing it shows nothing.
constexpr const char* kBlank = "GameBG/ColliderBg.png";
constexpr float kPulseStep = 0.05f;
constexpr int kBurstFrames = 14;
constexpr float kBurstFrameTime = 0.05f;
// The panel has three digit places; a longer streak shows the largest count they hold (in the
// top tier, with its sign and bursts) while the count itself goes on.
constexpr int kMostShown = 999;

eng::RefPtr<eng::Sprite> carrier()
{
    eng::RefPtr<eng::Sprite> s = eng::Sprite::create(kBlank);
    return s ? s : eng::Sprite::create();
}

// Digit d of a tier's family: "<tier>.<d>.png".
void showDigit(eng::Sprite* sprite, int tier, int digit)
{
    char name[32];
    std::snprintf(name, sizeof name, "%d.%d.png", tier, digit);
    sprite->setSpriteFrame(std::string(name));
}

void blank(eng::Sprite* sprite)
{
    sprite->setTexture(std::string(kBlank));
}

// Scale to a, then to b, 0.05 s each; scales are absolute.
void pulse(eng::Sprite* sprite, float a, float b)
{
    sprite->runAction(eng::Sequence::create(eng::ScaleTo::create(kPulseStep, a), eng::ScaleTo::create(kPulseStep, b)).get());
}

struct Tier {
    int family;
    const char* sign;
};

// Family and sign for a count of 10 or more.
Tier tierFor(int n)
{
    if (n < 20) {
        return {2, "x1.2.png"};
    }
    if (n < 30) {
        return {3, "x1.5.png"};
    }
    if (n < 50) {
        return {4, "x2.png"};
    }
    if (n < 100) {
        return {5, "x2.5.png"};
    }
    return {5, "x5.png"};
}

}  // namespace

eng::RefPtr<ComboShow> ComboShow::create()
{
    return eng::makeRef<ComboShow>();
}

bool ComboShow::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    comboNum = 0;
    elapsed = 0;
    timeout = 3.0f;
    background = eng::Sprite::createWithSpriteFrameName("comboBg.png");
    if (!background) {
        background = eng::Sprite::create();
    }
    background->setPosition(1100, 500);
    rightDigit = carrier();
    rightDigit->setPosition(1170, 520);
    middleDigit = carrier();
    middleDigit->setPosition(1100, 520);
    leftDigit = carrier();
    leftDigit->setPosition(1030, 520);
    multiplierSign = carrier();
    multiplierSign->setPosition(1170, 452);
    burst = carrier();
    burst->setPosition(1100, 500);

    panel = eng::Node::create();
    panel->setPosition(0, 0);
    panel->setVisible(false);
    panel->addChild(background.get(), 0);
    panel->addChild(rightDigit.get(), 1);
    panel->addChild(middleDigit.get(), 1);
    panel->addChild(leftDigit.get(), 1);
    panel->addChild(burst.get(), 10);
    panel->addChild(multiplierSign.get(), 9);
    addChild(panel.get(), 0);
    scheduleUpdate();
    return true;
}

void ComboShow::AddComboNum()
{
    comboNum += 1;
    elapsed = 0;
    ShowAnim();
}

void ComboShow::playBurst()
{
    auto& cache = eng::SpriteFrameCache::getInstance();
    eng::RefVector<eng::SpriteFrame> frames;
    char name[32];
    for (int i = 1; i <= kBurstFrames; ++i) {
        std::snprintf(name, sizeof name, "combo%d.png", i);
        frames.emplace_back(cache.getSpriteFrameByName(name));
    }
    // Played once; the last frame stays.
    auto anim = eng::Animation::createWithSpriteFrames(frames, kBurstFrameTime);
    burst->runAction(eng::Animate::create(anim.get()).get());
}

void ComboShow::ShowAnim()
{
    const int n = comboNum;
    if (n < 10) {
        rightDigit->stopAllActions();
        blank(rightDigit.get());
        showDigit(middleDigit.get(), 1, n);
        blank(leftDigit.get());
        blank(multiplierSign.get());
        panel->setVisible(true);
        pulse(background.get(), 1.5f, 1.0f);
        pulse(middleDigit.get(), 1.3f, 1.0f);
        return;
    }

    const Tier tier = tierFor(n);
    // A tier's first kill bursts; from 50 every kill does.
    const bool bursts = n == 10 || n == 20 || n == 30 || n >= 50;
    if (bursts) {
        burst->stopAllActions();
    }
    const int shown = std::min(n, kMostShown);
    rightDigit->stopAllActions();
    middleDigit->stopAllActions();
    showDigit(rightDigit.get(), tier.family, shown % 10);
    if (n >= 100) {
        leftDigit->stopAllActions();
        showDigit(middleDigit.get(), tier.family, (shown % 100) / 10);
        showDigit(leftDigit.get(), tier.family, shown / 100);
    } else {
        showDigit(middleDigit.get(), tier.family, shown / 10);
    }
    multiplierSign->setSpriteFrame(std::string(tier.sign));
    panel->setVisible(true);

    if (bursts) {
        if (n >= 100) {
            pulse(background.get(), 2.0f, 1.5f);
        } else if (n >= 50) {
            pulse(background.get(), 2.0f, 1.2f);
        } else {
            pulse(background.get(), 2.3f, 1.2f);
        }
        playBurst();
    }
    if (n >= 100) {
        pulse(rightDigit.get(), 1.5f, 1.0f);
        pulse(middleDigit.get(), 1.5f, 1.0f);
        pulse(leftDigit.get(), 1.5f, 1.0f);
    } else {
        pulse(rightDigit.get(), 1.3f, 1.0f);
    }
}

void ComboShow::update(float dt)
{
    if (!panel->isVisible()) {
        return;
    }
    // The test comes before the addition: a streak ends on the first frame that begins with
    // 3 s counted since the last kill.
    if (elapsed < timeout) {
        elapsed += dt;
    } else {
        elapsed = 0;
        ClearComboNum();
        panel->setVisible(false);
    }
}
