#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UpgradeHost;

// The skills tab of the upgrade hub: the eleven skills as a tree of buttons with their levels,
// the selected skill's strength now and next with the next level's price in coins and in
// diamonds, and buying that level. Skills whose prerequisites are met are unlocked here, and
// skills at their highest level are dimmed and disabled. A level the skill table does not price
// is not for sale (logged): its price shows as "-" and its buy button takes no touches.
class SkillLayer : public eng::Layer {
public:
    static constexpr int kSkills = 11;

    static eng::RefPtr<SkillLayer> create();
    bool init() override;

    // Applies the unlock and highest-level rules to the buttons (one pass, on the levels read
    // at its start).
    void unlockskill();
    // Refreshes the whole panel and the hub's counters.
    void updateText();

    // Selecting skill k: on press, on release (the button stays marked).
    void skillup_1(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_2(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_3(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_4(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_5(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_6(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_7(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_8(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_9(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_10(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void skillup_11(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Buying the selected skill's next level with coins / diamonds (on press).
    void money_buy(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void gold_buy(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    int getSelectedSkill() const { return selectedSkill; }
    int getSelectedLevel() const { return selectedLevel; }
    eng::Node* getLayout() const { return layout_.get(); }
    // Skill button k, 1 to 11; null outside.
    eng::ui::Button* getSkillButton(int k) const;

    // Highest level of a skill (the button is maxed past the one below it).
    static int maxLevel(int skill);
    // Whether the skill's prerequisite holds for the levels L[1..11] (L[0] unused); true for
    // the skills owned from the start.
    static bool prerequisiteMet(int skill, const int* levels);

protected:
    ~SkillLayer() override = default;

private:
    UpgradeHost* hub() const;
    void selectSkill(int k, eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void handleSelection(int k, eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Each level in the colour that reads on its tile's current face.
    void colourLevels();
    void buy(bool withCoins, eng::ui::Widget::TouchEventType type);
    static int savedLevel(int skill);
    // The price of the selected skill's next level; 0 when the skill table has none.
    int nextPrice(bool withCoins) const;
    // A skill is selected and its next level has a price in that currency.
    bool forSale(bool withCoins) const;
    void writePrices();
    void writeLevels();
    void markMaxed(int skill);

    int selectedSkill = 0;
    int selectedLevel = 0;
    int skillLevels[kSkills + 1] = {};

    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ui::Button> skillButtons_[kSkills + 1];
    eng::RefPtr<eng::ui::Text> levelTexts_[kSkills + 1];
    eng::RefPtr<eng::ui::Button> buyMoney_;
    eng::RefPtr<eng::ui::Button> buyGold_;
    eng::RefPtr<eng::ui::Text> priceMoney_;
    eng::RefPtr<eng::ui::Text> priceGold_;
    eng::RefPtr<eng::Sprite> skillPicture_;
    eng::RefPtr<eng::ui::Text> nowText_;
    eng::RefPtr<eng::ui::Text> nextText_;
    eng::RefPtr<eng::Sprite> unlockPicture_;
    eng::RefPtr<eng::Sprite> conditionPicture_;
};
