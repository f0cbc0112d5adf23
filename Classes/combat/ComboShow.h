#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The kill-streak counter at the right of the battle screen. Every zombie death adds one; three
// seconds without a kill end the streak. While a streak runs, a panel shows the count in digit
// pictures of the streak's tier, the multiplier sign and, at a tier's first kill (every kill
// from 50), a burst. The panel has three digits: a streak past 999 shows 999 in the top tier.
class ComboShow : public eng::Layer {
public:
    static eng::RefPtr<ComboShow> create();
    bool init() override;

    // One more kill: restarts the 3 s and redraws.
    void AddComboNum();
    int getComboNum() const { return comboNum; }
    void ClearComboNum() { comboNum = 0; }
    // Redraws the panel for the current count (at least 1).
    void ShowAnim();
    void update(float dt) override;

    // The panel's parts, for the battle screen's tests and the tree dump.
    eng::Node* getPanel() const { return panel.get(); }
    eng::Sprite* getBackground() const { return background.get(); }
    eng::Sprite* getRightDigit() const { return rightDigit.get(); }
    eng::Sprite* getMiddleDigit() const { return middleDigit.get(); }
    eng::Sprite* getLeftDigit() const { return leftDigit.get(); }
    eng::Sprite* getMultiplierSign() const { return multiplierSign.get(); }
    eng::Sprite* getBurst() const { return burst.get(); }
    float getElapsed() const { return elapsed; }

protected:
    ~ComboShow() override = default;

private:
    void playBurst();

    int comboNum = 0;
    eng::RefPtr<eng::Sprite> background;
    eng::RefPtr<eng::Sprite> rightDigit;
    eng::RefPtr<eng::Sprite> middleDigit;
    eng::RefPtr<eng::Sprite> leftDigit;
    eng::RefPtr<eng::Sprite> multiplierSign;
    eng::RefPtr<eng::Sprite> burst;
    eng::RefPtr<eng::Node> panel;
    float elapsed = 0;
    float timeout = 3.0f;
};
