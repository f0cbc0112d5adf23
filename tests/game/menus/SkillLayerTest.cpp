/*
 * Drives the skill panel through real touches and checks what it shows, what it saves and what it
 * tells the hub. A test first saves skill levels, balances and tutorial steps, then calls open(),
 * because unlocking happens while the panel sets itself up and saves made later would miss it.
 * From there it taps a skill to select it, presses a buy button, and compares the saved values
 * with the texts, pictures and button states. Tests that loop over cases share one saved state and
 * one hub, so they write the values they depend on again and take the old panel away before the
 * next case.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "ScreenPixelsSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/SkillLayer.h"

namespace {

// Holds the panel under test and finds its widgets by their layout names, so a renamed widget in
// the layout breaks these helpers.
class SkillPanelTest : public PanelFixture {
protected:
    // Past the tutorial's skill step unless a test says otherwise.
    void SetUp() override
    {
        PanelFixture::SetUp();
        save("guide", 1);
        save("guide13", 1);
    }

    // Builds a panel from the values saved so far and runs one frame. The click count is read and
    // dropped at the end, so that a test counts only the clicks it causes itself. The returned
    // pointer is kept alive by the panel member and is good until the next open().
    SkillLayer* open()
    {
        panel = SkillLayer::create();
        hub->root->addChild(panel, 5);
        app->step(1);
        played(kClick);
        return panel.get();
    }

    static std::string key(int k) { return "Skill_" + std::to_string(k); }
    eng::ui::Button* skill(int k) const { return panel->getSkillButton(k); }
    // In the widget names "Money" stands for coins and "Gold" for diamonds; the purchase records
    // differ, where "skill1_gold" is a purchase paid in coins.
    eng::ui::Button* coinButton() const { return find<eng::ui::Button>(panel->getLayout(), "Skill_Buton_Money"); }
    eng::ui::Button* diamondButton() const { return find<eng::ui::Button>(panel->getLayout(), "Skill_Buton_Gold"); }
    std::string text(const std::string& name) const
    {
        return find<eng::ui::Text>(panel->getLayout(), name)->getString();
    }
    // Reads the widget's own visible flag; whether its pixels really reach the screen is checked
    // in Shot with seenAt.
    bool shows(const std::string& name) const { return find(panel->getLayout(), name)->isVisible(); }
    std::string picture(const std::string& name) const
    {
        return find<eng::Sprite>(panel->getLayout(), name)->getPictureName();
    }
    // Buying acts on the press; the release follows.
    void buyWith(eng::ui::Button* button)
    {
        pressOn(button);
        release();
    }

    eng::RefPtr<SkillLayer> panel;
};

// The pairs on either side of a threshold pin it down: skill 1 at 3 leaves skill 2 locked, at 4
// unlocks it. Skill 3 needs two conditions at once, skill 1 at 8 and skill 2 at 6, so 8 with 5 and
// 7 with 6 both leave it at 0.
TEST_F(SkillPanelTest, PrerequisitesUnlockOnTheLevelsReadAtTheStart)
{
    struct Case {
        // Index 0 is filler, so that an index equals the skill's number.
        int levels[12]; // [1..11]
        int skill;
        int expected; // the skill's saved level after the panel's set-up
    };
    const Case cases[] = {
        {{0, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 2, 0},  {{0, 4, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 2, 1},
        {{0, 8, 5, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 3, 0},  {{0, 7, 6, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 3, 0},
        {{0, 8, 6, 0, 1, 0, 0, 1, 0, 0, 0, 0}, 3, 1},  {{0, 1, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0}, 5, 1},
        {{0, 1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 0}, 6, 1},  {{0, 1, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0}, 8, 1},
        {{0, 1, 0, 0, 1, 0, 0, 1, 3, 0, 0, 0}, 9, 1},  {{0, 1, 0, 0, 1, 0, 0, 1, 4, 0, 0, 0}, 10, 0},
        {{0, 1, 0, 0, 1, 0, 0, 1, 5, 0, 0, 0}, 10, 1}, {{0, 1, 0, 0, 1, 0, 0, 1, 0, 6, 0, 0}, 11, 1},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so its address minus the array's start
        // is the case's index.
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " case " + std::to_string(&c - cases));
        for (int k = 1; k <= 11; ++k) {
            // All eleven levels are written, since an unlock in the case before has been saved and
            // would otherwise carry over.
            save(key(k), c.levels[k]);
        }
        open();
        EXPECT_EQ(saved(key(c.skill)), c.expected);
        // A locked skill is dimmed but stays touchable; an unlocked one is bright.
        EXPECT_EQ(skill(c.skill)->isBright(), c.expected != 0);
        EXPECT_TRUE(skill(c.skill)->isTouchEnabled());
        panel->removeFromParent();
        app->step(1);
    }
}

// Skill 2 must open up in the panel already on screen, without a second open(): the purchase
// itself has to run the unlock check again and redraw both levels.
TEST_F(SkillPanelTest, BuyingSkillOneToFourUnlocksSkillTwoInTheSameRefresh)
{
    save(key(1), 3);
    save("Coin", 1000);
    open();
    EXPECT_FALSE(skill(2)->isBright());
    EXPECT_EQ(text("Skill_2_Level"), "0");
    tapOn(skill(1));
    EXPECT_EQ(panel->getSelectedSkill(), 1);
    // Level 4 of skill 1 costs 740 coins.
    EXPECT_EQ(text("Skill_Text_Money"), "740");
    buyWith(coinButton());
    EXPECT_EQ(saved(key(1)), 4);
    // 1000 coins less the price of 740.
    EXPECT_EQ(saved("Coin"), 260);
    EXPECT_EQ(saved(key(2)), 1);
    EXPECT_TRUE(skill(2)->isBright());
    EXPECT_EQ(text("Skill_1_Level"), "4");
    EXPECT_EQ(text("Skill_2_Level"), "1");
    EXPECT_EQ(buys(), std::vector<std::string>{"\"skill1_gold\", 1, 740"});
    // One click for choosing the skill and one for buying.
    EXPECT_EQ(played(kClick), 2);
}

TEST_F(SkillPanelTest, SelectingShowsStrengthsAndPrices)
{
    open();
    EXPECT_EQ(panel->getSelectedSkill(), 0);
    EXPECT_FALSE(shows("Skill_Text_sp"));
    EXPECT_FALSE(shows("Skill_NowText"));
    hub->moneyUpdates = 0;
    // Only pressed, not yet released: the checks up to the release show that choosing a skill acts
    // on the press.
    pressOn(skill(1));
    EXPECT_EQ(played(kClick), 1);
    EXPECT_EQ(hub->moneyUpdates, 1);
    EXPECT_TRUE(shows("Skill_Text_sp"));
    EXPECT_EQ(picture("Skill_Text_sp"), "Skill_1.png");
    EXPECT_EQ(text("Skill_NowText"), "1.50");
    EXPECT_EQ(text("Skill_NextText"), "1.65");
    EXPECT_TRUE(shows("Skill_NowText"));
    EXPECT_TRUE(shows("Skill_NextText"));
    EXPECT_FALSE(shows("Skill_unlock_sp"));
    // These are the prices of the next level, here level 2, not of the level already owned.
    EXPECT_EQ(text("Skill_Text_Money"), "500");
    EXPECT_EQ(text("Skill_Text_Gold"), "1");
    EXPECT_TRUE(coinButton()->isTouchEnabled());
    EXPECT_TRUE(diamondButton()->isTouchEnabled());
    release();
    // The chosen skill stays marked and cannot be pressed again until another is chosen.
    EXPECT_EQ(skill(1)->getBrightStyle(), eng::ui::Widget::BrightStyle::HIGHLIGHT);
    EXPECT_FALSE(skill(1)->isTouchEnabled());
    tapOn(skill(4));
    EXPECT_EQ(panel->getSelectedSkill(), 4);
    EXPECT_EQ(skill(1)->getBrightStyle(), eng::ui::Widget::BrightStyle::NORMAL);
    EXPECT_TRUE(skill(1)->isTouchEnabled());
    EXPECT_FALSE(skill(4)->isTouchEnabled());
}

TEST_F(SkillPanelTest, ALockedSkillShowsItsConditionAndCannotBeBought)
{
    struct Case {
        int skill;
        const char* condition;
    };
    const Case cases[] = {{2, "unlockskill2.png"}, {6, "unlockskill6.png"}, {11, "unlockskill11.png"}};
    // Both balances are far above what a level costs, so a refused purchase can only come from the
    // lock.
    save("Coin", 100000);
    save("Diamond", 100);
    open();
    // The panel stays open across the cases, so this also covers going straight from one locked
    // skill to another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        tapOn(skill(c.skill));
        EXPECT_EQ(panel->getSelectedSkill(), c.skill);
        EXPECT_EQ(picture("Skill_Text_sp"), "Skill_" + std::to_string(c.skill) + ".png");
        EXPECT_TRUE(shows("Skill_unlock_sp"));
        EXPECT_TRUE(shows("Skill_con_1"));
        EXPECT_EQ(picture("Skill_con_1"), c.condition);
        EXPECT_FALSE(shows("Skill_NowText"));
        EXPECT_FALSE(shows("Skill_NextText"));
        EXPECT_FALSE(coinButton()->isTouchEnabled());
        EXPECT_FALSE(diamondButton()->isTouchEnabled());
        // The buttons take no touches now; pressing them anyway shows that a touch at their place
        // has no effect on level or balance.
        buyWith(coinButton());
        buyWith(diamondButton());
        EXPECT_EQ(saved(key(c.skill)), 0);
    }
    EXPECT_EQ(saved("Coin"), 100000);
    EXPECT_EQ(saved("Diamond"), 100);
}

TEST_F(SkillPanelTest, ReachingTheTopClearsTheSelectionAndDisablesTheButton)
{
    struct Case {
        int skill;
        // The tops differ: skills 1 and 7 end at level 30, skill 4 at 100.
        int level; // one below the top
    };
    const Case cases[] = {{1, 29}, {4, 99}, {7, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        save(key(c.skill), c.level);
        save("Coin", 100000);
        open();
        tapOn(skill(c.skill));
        buyWith(coinButton());
        EXPECT_EQ(saved(key(c.skill)), c.level + 1);
        // With no level left to sell, the selection falls back to 0, which means no skill is
        // chosen.
        EXPECT_EQ(panel->getSelectedSkill(), 0);
        EXPECT_FALSE(skill(c.skill)->isBright());
        EXPECT_FALSE(skill(c.skill)->isTouchEnabled());
        EXPECT_FALSE(shows("Skill_unlock_sp"));
        EXPECT_FALSE(coinButton()->isTouchEnabled());
        // Other skills can still be chosen, and the top one stays out of play.
        const int other = c.skill == 1 ? 7 : 1;
        tapOn(skill(other));
        EXPECT_EQ(panel->getSelectedSkill(), other);
        EXPECT_FALSE(skill(c.skill)->isBright());
        EXPECT_FALSE(skill(c.skill)->isTouchEnabled());
        // Tapping the finished skill must leave the other one selected.
        tapOn(skill(c.skill));
        EXPECT_EQ(panel->getSelectedSkill(), other);
        panel->removeFromParent();
        app->step(1);
        // Back to level 1, because the later cases choose skill 1 as the other skill; left at 30
        // it could not be selected and they would fail.
        save(key(c.skill), 1);
    }
}

TEST_F(SkillPanelTest, BuyingNeedsTheBalanceAndTheTutorialsSkillStep)
{
    struct Case {
        // Also the expected number of clicks and balance refreshes: at 0 the press is ignored
        // without a sound, at 1 it gives one of each.
        int guide13;
        int coins;    // level 2 of skill 1 costs 500
        int diamonds; // and 1 diamond
        bool withCoins;
        int level;
        int coinsAfter;
        int diamondsAfter;
    };
    // The balances sit on the edge of the price: 499 coins buy nothing while 500 buy the level and
    // leave 0, and likewise 0 diamonds against 1.
    const Case cases[] = {
        {0, 1000, 10, true, 1, 1000, 10}, {0, 1000, 10, false, 1, 1000, 10}, {1, 499, 10, true, 1, 499, 10},
        {1, 500, 10, true, 2, 0, 10},     {1, 1000, 0, false, 1, 1000, 0},   {1, 1000, 1, false, 2, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        save(key(1), 1);
        save("guide13", c.guide13);
        save("Coin", c.coins);
        save("Diamond", c.diamonds);
        open();
        tapOn(skill(1));
        // Choosing the skill clicked and refreshed too; both counts are cleared so that only the
        // buy press is measured.
        played(kClick);
        hub->moneyUpdates = 0;
        buyWith(c.withCoins ? coinButton() : diamondButton());
        EXPECT_EQ(saved(key(1)), c.level);
        EXPECT_EQ(saved("Coin"), c.coinsAfter);
        EXPECT_EQ(saved("Diamond"), c.diamondsAfter);
        // Past the skill step a press always sounds and refreshes, bought or not.
        EXPECT_EQ(played(kClick), c.guide13);
        EXPECT_EQ(hub->moneyUpdates, c.guide13);
        panel->removeFromParent();
        app->step(1);
    }
}

// A level the skill table does not price (a row missing, or a price of 0) is not for sale, in
// the currency it lacks: no price shows, its button takes no touches, and a press buys nothing.
TEST_F(SkillPanelTest, ALevelWithoutAPriceIsNotForSale)
{
    // The skill table with skill 1's level 5 taken out and skill 7's level 2 free in coins.
    const std::filesystem::path tables = root() / "tables";
    std::filesystem::create_directories(tables);
    {
        std::ifstream in(std::string(ZERAV_SOURCE_DIR) + "/content/RoleAttr.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // Removes the whole row around the given text, from the last brace opening before it to
        // the first one closing after it. This relies on rows that hold no nested objects.
        auto cut = [&json](const std::string& row) {
            const size_t at = json.find(row);
            ASSERT_NE(at, std::string::npos) << row;
            const size_t end = json.find('}', at);
            json.erase(json.rfind('{', at), end - json.rfind('{', at) + 1);
        };
        cut("\"ID\": 1001, \"Level\": 5,");
        // The comma the row leaves behind.
        const size_t doubled = json.find(",\n,");
        ASSERT_NE(doubled, std::string::npos);
        // Drops one comma with its line break, so ",\n," becomes a single comma and the table
        // parses again.
        json.erase(doubled, 2);
        const size_t free = json.find("\"ID\": 1007, \"Level\": 2,");
        ASSERT_NE(free, std::string::npos);
        // The search starts inside the row found above, so it meets that row's own price. The
        // replaced part ends before the next comma, which keeps the following field intact.
        const size_t coin = json.find("\"Coin\": ", free);
        json.replace(coin, json.find(',', coin) - coin, "\"Coin\": 0");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the panel reads it.
        std::ofstream(tables / "RoleAttr.json") << json;
    }
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    // The altered table goes in front of the other search paths, so that it is found ahead of the
    // regular one.
    paths.insert(paths.begin(), tables.string() + "/");
    files.setSearchPaths(paths);

    save(key(1), 4);
    save(key(7), 1);
    save("Coin", 100000);
    save("Diamond", 1000);
    open();
    // Empties the captured log, so the message looked for next can only come from choosing the
    // skill.
    eng::log::takeCaptured();
    tapOn(skill(1));
    EXPECT_NE(eng::log::takeCaptured().find("prices no level 5 of skill 1 in coins or diamonds"), std::string::npos);
    EXPECT_EQ(text("Skill_Text_Money"), "-");
    EXPECT_EQ(text("Skill_Text_Gold"), "-");
    EXPECT_FALSE(coinButton()->isTouchEnabled());
    EXPECT_FALSE(diamondButton()->isTouchEnabled());
    // The handlers are called directly because the disabled buttons pass no touch on; this tests
    // that they refuse by themselves. BEGAN is the event that buys.
    panel->money_buy(nullptr, eng::ui::Widget::TouchEventType::BEGAN);
    panel->gold_buy(nullptr, eng::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(saved(key(1)), 4);
    EXPECT_EQ(saved("Coin"), 100000);
    EXPECT_EQ(saved("Diamond"), 1000);
    EXPECT_TRUE(buys().empty());

    // Priced in diamonds only: that button sells it, the other does not.
    tapOn(skill(7));
    EXPECT_EQ(text("Skill_Text_Money"), "-");
    EXPECT_NE(text("Skill_Text_Gold"), "-");
    EXPECT_FALSE(coinButton()->isTouchEnabled());
    EXPECT_TRUE(diamondButton()->isTouchEnabled());
    panel->money_buy(nullptr, eng::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(saved(key(7)), 1);
    EXPECT_EQ(saved("Coin"), 100000);
    buyWith(diamondButton());
    EXPECT_EQ(saved(key(7)), 2);
    // The exact diamond price is left to the table; what matters is that diamonds were paid and
    // coins were not.
    EXPECT_LT(saved("Diamond"), 1000);
    EXPECT_EQ(saved("Coin"), 100000);
}

// Two steps follow each other: releasing skill 4 sets guide13, and the first purchase after it
// sets guide14. Each one takes the old hint away before showing the next, so the order of the
// hub's calls matters. The purchase works only because the first step has just been completed, as
// buying is refused while guide13 is 0.
TEST_F(SkillPanelTest, TutorialStepsOfSkillFourAndTheFirstPurchase)
{
    save("guide", 0);
    save("guide12", 1);
    save("guide13", 0);
    save("Coin", 10000);
    open();
    // Pressing alone is not the step; the release of skill 4 is.
    pressOn(skill(4));
    EXPECT_EQ(saved("guide13"), 0);
    release();
    EXPECT_EQ(saved("guide13"), 1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"removeguide", "showguide"}));
    // Cleared so that the second pair of calls is not mixed with the first.
    hub->calls.clear();
    buyWith(coinButton());
    EXPECT_EQ(saved("guide14"), 1);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"removeguide", "showguide"}));
    EXPECT_EQ(saved(key(4)), 2);
    EXPECT_EQ(buys(), std::vector<std::string>{"\"skill4_gold\", 1, 210"});
}

TEST_F(SkillPanelTest, Shot)
{
    // Skill 1 at 5 and skill 2 at 3 give an owned skill to show first, yet stay below the 8 and 6
    // that skill 3 needs, so skill 3 is still locked for the second picture.
    save(key(1), 5);
    save(key(2), 3);
    open();
    tapOn(skill(2));
    shoot("skills_panel");
    EXPECT_TRUE(notBlank(*app));
    // The chosen skill: its picture, its strength now and next, both prices and buy buttons.
    for (const char* name : {"Skill_Text_sp", "Skill_NowText", "Skill_NextText", "Skill_Text_Money", "Skill_Text_Gold",
                             "Skill_Buton_Money", "Skill_Buton_Gold"}) {
        EXPECT_TRUE(seenAt(*app, find(panel->getLayout(), name))) << name;
    }
    for (int k = 1; k <= SkillLayer::kSkills; ++k) {
        EXPECT_TRUE(seenAt(*app, skill(k))) << k;
    }
    tapOn(skill(3));
    shoot("skills_panel_locked");
    // A skill not owned shows what unlocks it in place of its strengths.
    for (const char* name : {"Skill_unlock_sp", "Skill_con_1"}) {
        EXPECT_TRUE(seenAt(*app, find(panel->getLayout(), name))) << name;
    }
    EXPECT_FALSE(shows("Skill_NowText"));
    EXPECT_FALSE(shows("Skill_NextText"));
}

} // namespace
