/*
 * Shows eleven skill tiles and sells the next level of the chosen one for coins or diamonds.
 * Pressing a tile selects it and runs updateText, which first unlocks skills and retires maxed
 * ones, then rereads the level and redraws prices, strengths and buttons; a purchase ends in the
 * same updateText. The saved "Skill_n" values are the truth, while selectedSkill, selectedLevel
 * and skillLevels are working copies that must be refreshed before use. Skill number 0 means that
 * nothing is selected. Tutorial flags in the saved data decide when buying opens.
 */
#include "menus/SkillLayer.h"

#include <cstdio>
#include <string>

#include "combat/Skill.h"
#include "data/DataSave.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "menus/LayoutLookup.h"
#include "panels/PanelHost.h"
#include "services/Audio.h"

namespace {

constexpr const char* kScreen = "SkillLayer";
constexpr int kClickSound = 2;
constexpr int kMaxLevel = 30;
// The passive skill 4 goes much further than the others.
constexpr int kMaxLevelSkill4 = 100;
// The price text of a level the skill table does not price.
constexpr const char* kNoPrice = "-";

using Touch = eng::ui::Widget::TouchEventType;

// The format must take exactly one int. Results longer than 31 characters are cut off, which the
// short keys and frame names used here do not reach.
std::string formatted(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Two decimals at all times: 1.5 becomes "1.50".
std::string strength(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", value);
    return text;
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A level drawn on a tile's pressed (yellow) face is dark; on its other faces, white.
constexpr eng::Color3B kLevelOnFace{255, 255, 255};
constexpr eng::Color3B kLevelOnPressedFace{70, 40, 0};

void setTouchable(eng::ui::Widget* widget, bool on)
{
    if (widget != nullptr) {
        widget->setTouchEnabled(on);
    }
}

} // namespace

eng::RefPtr<SkillLayer> SkillLayer::create()
{
    return eng::makeRef<SkillLayer>();
}

// This is the last level that can be owned: a skill counts as maxed at 30, skill 4 at 100.
// unlockskill and handleSelection both compare against it.
int SkillLayer::maxLevel(int skill)
{
    return skill == 4 ? kMaxLevelSkill4 : kMaxLevel;
}

// L is indexed by skill number, so L[0] is unused. Skill 3 is the only one with two conditions:
// levels 8 and 5 of skills 1 and 2 do not open it, 8 and 6 do. Skills 9 and 10 both branch off
// skill 8, at levels 3 and 5.
bool SkillLayer::prerequisiteMet(int skill, const int* L)
{
    switch (skill) {
    case 2:
        return L[1] >= 4;
    case 3:
        return L[1] >= 8 && L[2] >= 6;
    case 5:
        return L[4] >= 3;
    case 6:
        return L[5] >= 3;
    case 8:
        return L[7] >= 3;
    case 9:
        return L[8] >= 3;
    case 10:
        return L[8] >= 5;
    case 11:
        return L[9] >= 6;
    default:
        return true;
    }
}

namespace {

// Skills 1, 4 and 7 are owned from the start; every other one waits for its prerequisite.
bool hasPrerequisite(int skill)
{
    return skill != 1 && skill != 4 && skill != 7;
}

} // namespace

// Skill 0, no selection, gives level 0 without touching the saved data; updateText relies on this
// to reach its empty state.
int SkillLayer::savedLevel(int skill)
{
    return skill == 0 ? 0 : DataSave::getInstance().loadGameData(formatted("Skill_%d", skill));
}

eng::ui::Button* SkillLayer::getSkillButton(int k) const
{
    return k >= 1 && k <= kSkills ? skillButtons_[k].get() : nullptr;
}

// The hub is expected two levels up, as the parent of this layer's parent. Callers must handle
// null, which is what a detached panel gets.
UpgradeHost* SkillLayer::hub() const
{
    eng::Node* parent = getParent();
    auto* host = dynamic_cast<UpgradeHost*>(parent ? parent->getParent() : nullptr);
    if (host == nullptr) {
        ENG_LOGI("SkillLayer: not inside an upgrade hub; the hub's part is skipped");
    }
    return host;
}

bool SkillLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    auto& director = eng::Director::getInstance();
    setContentSize(director.getVisibleSize());
    // The factor belongs to the director, not to this layer, so it takes effect beyond this panel.
    director.setContentScaleFactor(1.0f);
    selectedSkill = 0;

    layout_ = eng::ui::LayoutReader::createNodeWithFile("Upgrade/SkillLayer.csb");
    addChild(layout_, 1);
    eng::Node* band = findInLayout<eng::Node>(layout_, "Skill_Band", kScreen);
    skillPicture_ = findInLayout<eng::Sprite>(band, "Skill_Text_sp", kScreen);
    nowText_ = findInLayout<eng::ui::Text>(band, "Skill_NowText", kScreen);
    nextText_ = findInLayout<eng::ui::Text>(band, "Skill_NextText", kScreen);
    unlockPicture_ = findInLayout<eng::Sprite>(band, "Skill_unlock_sp", kScreen);
    conditionPicture_ = findInLayout<eng::Sprite>(band, "Skill_con_1", kScreen);
    // With nothing selected there is no strength or unlock condition to show; updateText reveals
    // these once a tile is pressed.
    for (eng::Node* n :
         {static_cast<eng::Node*>(skillPicture_), static_cast<eng::Node*>(nowText_), static_cast<eng::Node*>(nextText_),
          static_cast<eng::Node*>(unlockPicture_), static_cast<eng::Node*>(conditionPicture_)}) {
        setShown(n, false);
    }
    priceMoney_ = findInLayout<eng::ui::Text>(band, "Skill_Text_Money", kScreen);
    priceGold_ = findInLayout<eng::ui::Text>(band, "Skill_Text_Gold", kScreen);
    writePrices();

    // In these names "Money" stands for coins and "Gold" for diamonds: money_buy ends in
    // buy(true), gold_buy in buy(false).
    buyMoney_ = findInLayout<eng::ui::Button>(band, "Skill_Buton_Money", kScreen);
    buyGold_ = findInLayout<eng::ui::Button>(band, "Skill_Buton_Gold", kScreen);
    if (buyMoney_) {
        buyMoney_->addTouchEventListener([this](eng::Ref* s, Touch t) { money_buy(s, t); });
    }
    if (buyGold_) {
        buyGold_->addTouchEventListener([this](eng::Ref* s, Touch t) { gold_buy(s, t); });
    }
    void (SkillLayer::*handlers[kSkills])(eng::Ref*, Touch) = {
        &SkillLayer::skillup_1, &SkillLayer::skillup_2,  &SkillLayer::skillup_3, &SkillLayer::skillup_4,
        &SkillLayer::skillup_5, &SkillLayer::skillup_6,  &SkillLayer::skillup_7, &SkillLayer::skillup_8,
        &SkillLayer::skillup_9, &SkillLayer::skillup_10, &SkillLayer::skillup_11};
    // The tile arrays are indexed by skill number, the handler table from 0, hence k and k - 1. A
    // missing tile is skipped together with its level text, which is searched for inside the tile.
    for (int k = 1; k <= kSkills; ++k) {
        skillButtons_[k] = findInLayout<eng::ui::Button>(band, formatted("Skill_%d", k), kScreen);
        if (!skillButtons_[k]) {
            continue;
        }
        auto handler = handlers[k - 1];
        skillButtons_[k]->addTouchEventListener([this, handler](eng::Ref* s, Touch t) { (this->*handler)(s, t); });
        levelTexts_[k] = findInLayout<eng::ui::Text>(skillButtons_[k], formatted("Skill_%d_Level", k), kScreen);
    }
    writeLevels();
    unlockskill();
    return true;
}

// Prices the level after selectedLevel, so selectedLevel has to be current: updateText and buy
// both reread it before asking.
int SkillLayer::nextPrice(bool withCoins) const
{
    return DataSave::getInstance().ReadSkillJson(selectedSkill, selectedLevel + 1, withCoins ? "Coin" : "Diamond");
}

bool SkillLayer::forSale(bool withCoins) const
{
    return selectedSkill != 0 && nextPrice(withCoins) > 0;
}

void SkillLayer::writePrices()
{
    // A level the skill table does not price is not for sale: it shows no price at all.
    auto price = [this](bool withCoins) {
        const int p = nextPrice(withCoins);
        // The dash needs a selected skill. With nothing selected, the number the table returned is
        // written as it is.
        return selectedSkill != 0 && p <= 0 ? std::string(kNoPrice) : formatted("%d", p);
    };
    if (priceGold_) {
        priceGold_->setString(price(false));
    }
    if (priceMoney_) {
        priceMoney_->setString(price(true));
    }
}

void SkillLayer::writeLevels()
{
    for (int k = 1; k <= kSkills; ++k) {
        if (levelTexts_[k]) {
            levelTexts_[k]->setString(formatted("%d", savedLevel(k)));
        }
    }
}

// The dark colour needs all three conditions: a locked or maxed tile is not bright and therefore
// keeps white text even if its style is still highlighted.
void SkillLayer::colourLevels()
{
    for (int k = 1; k <= kSkills; ++k) {
        eng::ui::Button* button = skillButtons_[k];
        if (button && levelTexts_[k]) {
            const bool pressedFace = button->isEnabled() && button->isBright() && button->isHighlighted();
            levelTexts_[k]->setTextColor(pressedFace ? kLevelOnPressedFace : kLevelOnFace);
        }
    }
}

// When a purchase takes skill 1 from 29 to 30, the tile is still bright, so the selection drops to
// 0 and updateText then shows the empty state with both buy buttons off. Later passes find the
// tile dim and leave alone a selection made since.
void SkillLayer::markMaxed(int skill)
{
    eng::ui::Button* button = skillButtons_[skill];
    if (button == nullptr) {
        return;
    }
    // Only the pass that first finds the skill at its top clears the selection.
    if (button->isBright()) {
        selectedSkill = 0;
    }
    button->setTouchEnabled(false);
    button->setBright(false);
}

// Brings every tile in line with the saved levels and grants level 1 to skills whose prerequisite
// is now met. It may change both the saved data and selectedSkill, so values read before the call
// can be stale.
void SkillLayer::unlockskill()
{
    // All levels are read before any is granted. A skill granted level 1 in this pass still counts
    // as 0 in the copy, which changes no result because every prerequisite asks for level 3 or
    // more.
    for (int k = 1; k <= kSkills; ++k) {
        skillLevels[k] = savedLevel(k);
    }
    const int* L = skillLevels;
    for (int k = 1; k <= kSkills; ++k) {
        eng::ui::Button* button = skillButtons_[k];
        const bool maxed = L[k] >= maxLevel(k);
        if (!hasPrerequisite(k)) {
            if (maxed) {
                markMaxed(k);
            }
            continue;
        }
        // The test for level 0 makes the grant happen once; without it, each pass would reset an
        // upgraded skill to level 1.
        if (prerequisiteMet(k, L) && L[k] == 0) {
            DataSave::getInstance().changeGameData(formatted("Skill_%d", k), 1);
            if (button) {
                button->setTouchEnabled(true);
                button->setBright(true);
            }
        } else if (L[k] == 0) {
            // Still touchable: the player may read what unlocks it.
            if (button) {
                button->setBright(false);
            }
        } else if (maxed) {
            markMaxed(k);
        }
    }
}

void SkillLayer::updateText()
{
    // Has to come first: it can clear the selection or raise the selected skill from 0 to 1, and
    // the level and prices below must reflect that.
    unlockskill();
    selectedLevel = savedLevel(selectedSkill);
    writePrices();
    auto& data = DataSave::getInstance();
    // Exactly one of the two blocks below runs, since no selection also means level 0: this one
    // for an owned skill, the next for a locked skill or none.
    if (selectedSkill != 0 && selectedLevel != 0) {
        if (nowText_) {
            nowText_->setString(strength(data.ReadSkillEffect(selectedSkill, selectedLevel)));
            nowText_->setVisible(true);
        }
        if (nextText_) {
            nextText_->setString(strength(data.ReadSkillEffect(selectedSkill, selectedLevel + 1)));
            nextText_->setVisible(true);
        }
        // Each currency is judged separately, so a level priced only in coins leaves the coin
        // button usable and switches the diamond button off.
        const bool inCoins = forSale(true);
        const bool inDiamonds = forSale(false);
        if (!inCoins || !inDiamonds) {
            ENG_LOGW("SkillLayer: the skill table prices no level %d of skill %d in %s; it is not for sale there",
                     selectedLevel + 1, selectedSkill,
                     !inCoins && !inDiamonds ? "coins or diamonds"
                     : !inCoins              ? "coins"
                                             : "diamonds");
        }
        setTouchable(buyMoney_, inCoins);
        setTouchable(buyGold_, inDiamonds);
        setShown(unlockPicture_, false);
        setShown(conditionPicture_, false);
    }
    if (selectedLevel == 0) {
        setShown(unlockPicture_, true);
        setShown(conditionPicture_, true);
        setTouchable(buyMoney_, false);
        setTouchable(buyGold_, false);
        setShown(nowText_, false);
        setShown(nextText_, false);
        // Each skill with a prerequisite has its own condition picture, "unlockskill2.png" for
        // skill 2. With no selection, the pictures shown just above are hidden again.
        switch (selectedSkill) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 11:
            if (conditionPicture_) {
                conditionPicture_->setSpriteFrame(formatted("unlockskill%d.png", selectedSkill));
            }
            break;
        case 0:
            setShown(unlockPicture_, false);
            setShown(conditionPicture_, false);
            break;
        default:
            break;
        }
    }
    writeLevels();
    colourLevels();
    if (UpgradeHost* host = hub()) {
        host->updatemoney();
    }
}

void SkillLayer::selectSkill(int k, eng::Ref* sender, Touch type)
{
    handleSelection(k, sender, type);
    // Every phase may change a tile's face: its level follows.
    colourLevels();
}

// The press makes the selection and redraws the panel; the release only marks the tile and
// advances the tutorial.
void SkillLayer::handleSelection(int k, eng::Ref* sender, Touch type)
{
    if (type == Touch::BEGAN) {
        Audio::getInstance()->playUIsound(kClickSound);
        selectedSkill = k;
        for (int other = 1; other <= kSkills; ++other) {
            eng::ui::Button* button = skillButtons_[other];
            // A skill at its top keeps its dimmed, disabled button.
            if (other == k || button == nullptr || savedLevel(other) >= maxLevel(other)) {
                continue;
            }
            // Undoes the marking of the previously chosen tile, which its release had made
            // untouchable. Locked tiles pass through here too, and updateText below sets them dim
            // again through unlockskill.
            button->setBrightStyle(eng::ui::Widget::BrightStyle::NORMAL);
            button->setTouchEnabled(true);
        }
        if (skillPicture_) {
            skillPicture_->setSpriteFrame(formatted("Skill_%d.png", k));
            skillPicture_->setVisible(true);
        }
        updateText();
    } else if (type == Touch::ENDED) {
        // The chosen skill stays marked until another one is chosen.
        if (auto* button = dynamic_cast<eng::ui::Widget*>(sender)) {
            button->setBrightStyle(eng::ui::Widget::BrightStyle::HIGHLIGHT);
            // Pressing the chosen tile again does nothing until another tile's press enables it.
            button->setTouchEnabled(false);
        }
        if (k == 4) {
            auto& data = DataSave::getInstance();
            // Choosing skill 4 completes this step once the one before it is done. Setting
            // "guide13" to 1 is also what lets buy get past its first check.
            if (data.loadGameData("guide13") == 0 && data.loadGameData("guide12") == 1) {
                data.changeGameData("guide13", 1);
                if (UpgradeHost* host = hub()) {
                    host->removeguide();
                    host->showguide();
                }
            }
        }
    }
}

// Acts on the press, unlike a choice that is marked on release. While the tutorial runs ("guide"
// is 0), the press advances it whether or not a level is then bought.
void SkillLayer::buy(bool withCoins, Touch type)
{
    auto& data = DataSave::getInstance();
    // Buying opens with the tutorial's skill step.
    if (type != Touch::BEGAN || data.loadGameData("guide13") != 1) {
        return;
    }
    if (data.loadGameData("guide") == 0) {
        data.changeGameData("guide14", 1);
        if (UpgradeHost* host = hub()) {
            host->removeguide();
            host->showguide();
        }
    }
    Audio::getInstance()->playUIsound(kClickSound);
    // Must be reread before forSale, which prices the level after it: at saved level 4, level 5 is
    // priced and passed on.
    selectedLevel = savedLevel(selectedSkill);
    // Never for nothing: a level without a price in the table is not sold (updateText logs it).
    if (selectedSkill == 0 || forSale(withCoins)) {
        Skill::CheckCanBuy(selectedSkill, selectedLevel + 1, withCoins);
    }
    // Runs after refused purchases too. It rereads the saved levels, so the panel shows what is
    // stored and does not assume that the purchase went through.
    updateText();
}

void SkillLayer::money_buy(eng::Ref*, Touch type)
{
    buy(true, type);
}
void SkillLayer::gold_buy(eng::Ref*, Touch type)
{
    buy(false, type);
}

// Each tile's handler only adds its skill number, which must match the handler's position in the
// table in init.
void SkillLayer::skillup_1(eng::Ref* s, Touch t)
{
    selectSkill(1, s, t);
}
void SkillLayer::skillup_2(eng::Ref* s, Touch t)
{
    selectSkill(2, s, t);
}
void SkillLayer::skillup_3(eng::Ref* s, Touch t)
{
    selectSkill(3, s, t);
}
void SkillLayer::skillup_4(eng::Ref* s, Touch t)
{
    selectSkill(4, s, t);
}
void SkillLayer::skillup_5(eng::Ref* s, Touch t)
{
    selectSkill(5, s, t);
}
void SkillLayer::skillup_6(eng::Ref* s, Touch t)
{
    selectSkill(6, s, t);
}
void SkillLayer::skillup_7(eng::Ref* s, Touch t)
{
    selectSkill(7, s, t);
}
void SkillLayer::skillup_8(eng::Ref* s, Touch t)
{
    selectSkill(8, s, t);
}
void SkillLayer::skillup_9(eng::Ref* s, Touch t)
{
    selectSkill(9, s, t);
}
void SkillLayer::skillup_10(eng::Ref* s, Touch t)
{
    selectSkill(10, s, t);
}
void SkillLayer::skillup_11(eng::Ref* s, Touch t)
{
    selectSkill(11, s, t);
}
