// The fit and cover checks (ScreenCheckSupport.h) over every layout the game loads, the main menu with
// each of its panels open and the upgrade hub with each tab, the counters at their largest values.

#include <rapidjson/document.h>

#include <functional>

#include "engine/input/KeyCode.h"
#include "engine/ui/LayoutReader.h"
#include "game/menus/MenuFixture.h"
#include "game/screens/ScreenCheckSupport.h"
#include "menus/MapLayer.h"
#include "menus/SignLayer.h"

namespace {

// Checks screens reached in two ways: node trees built straight from layout files, and the running
// scene after a panel or tab has been opened. SetUp() writes the saved progress before a test
// builds its menu or hub. Findings add up in fits and covers through a test and are asserted at
// its end, so a finding on one screen does not hide those on the next. The layout list comes from
// the build's content manifest, so a layout listed there is checked with no change here.
constexpr int kMostCoins = 9999999;
constexpr int kMostDiamonds = 999;

// Read once and kept until the program ends, since the Checker of each fixture holds a reference
// to it and no copy.
const screens::Inventory& inventory()
{
    static const screens::Inventory inv(std::filesystem::path(ZERAV_SOURCE_DIR) / "content" / "inventory");
    return inv;
}

// A manifest that is absent or does not parse gives an empty list and no error here; the test that
// uses the list has to check its length.
std::vector<std::string> layoutFiles()
{
    std::ifstream in(std::filesystem::path(ZERAV_BINARY_DIR) / "content" / "content-manifest.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(s.str().c_str());
    std::vector<std::string> files;
    if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("layouts")) {
        for (const auto& l : doc["layouts"].GetArray()) {
            // An entry is either the file name itself or an object holding it: "a" and {"file":
            // "a"} both give "a". An object entry must have a string under "file".
            files.push_back(l.IsString() ? l.GetString() : l["file"].GetString());
        }
    }
    return files;
}

} // namespace

class Screens : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        finishTutorial();
        weaponsSeenBefore();
        // Saved before runMenu() or runHub() is called, so the screens are built with seven digits
        // of coins and three of diamonds.
        save({{"Coin", kMostCoins}, {"Diamond", kMostDiamonds}, {"Mode_1_lv", 7}, {"Mode_2_lv", 1}});
    }

    // Takes the whole scene; when a modal panel is open in it, the Checker looks for misfits in
    // that panel's subtree alone.
    void check(const std::string& where)
    {
        eng::Scene* scene = running();
        ASSERT_NE(scene, nullptr);
        for (const std::string& f : checker.fit(scene, where)) {
            fits.push_back(f);
        }
        for (const std::string& f : checker.cover(scene, where)) {
            covers.push_back(f);
        }
    }

    // Lives for one test. Fit of a drawn text within its picture is judged once per Checker, so a
    // misfit on a picture shared by "menu" and "shop" is listed under "menu" only, while the cover
    // check runs anew for each screen.
    screens::Checker checker{inventory()};
    std::vector<std::string> fits, covers;
};

TEST_F(Screens, EveryLayoutFitsItsTextsAndKeepsItsButtonsApart)
{
    std::vector<std::string> files = layoutFiles();
    // At least 16 files are required; with an empty list the loop would check nothing and the test
    // would pass.
    ASSERT_GT(files.size(), 15u);
    for (const std::string& file : files) {
        // The tree is not added to a scene. The RefPtr holds it for this pass, and the file name
        // stands in for the screen name in the findings.
        eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNodeWithFile(file);
        ASSERT_TRUE(root) << file;
        for (const std::string& f : checker.fit(root.get(), file)) {
            fits.push_back(f);
        }
        for (const std::string& f : checker.cover(root.get(), file)) {
            covers.push_back(f);
        }
    }
    EXPECT_TRUE(fits.empty()) << screens::listed(fits);
    EXPECT_TRUE(covers.empty()) << screens::listed(covers);
}

TEST_F(Screens, TheMainMenuAndEachOfItsPanels)
{
    // Each panel opened on a menu of its own, the way a player opens it.
    const std::vector<std::pair<std::string, std::function<void(MenuLayer*)>>> panels = {
        {"menu", [](MenuLayer*) {}},
        {"missions", [this](MenuLayer* m) { tapOn(m->getButton("Button_Task")); }},
        {"lucky draw", [this](MenuLayer* m) { tapOn(m->getButton("Button_Lucky")); }},
        {"gift pack", [this](MenuLayer* m) { tapOn(m->getButton("Button_Gift")); }},
        {"settings", [this](MenuLayer* m) { tapOn(m->getButton("Button_Setting")); }},
        {"shop", [this](MenuLayer* m) { tapOn(m->getButton("Button_Money")); }},
        {"sign-in", [](MenuLayer* m) {
             // The loop further down has removed the sign-in before this opener runs, so the panel
             // is added by hand and shows whatever the day. The test for null keeps a second one
             // from being stacked on it.
             if (childOf<SignLayer>(m) == nullptr) {
                 m->addChild(SignLayer::create(), 25);
             }
         }},
        {"modes", [this](MenuLayer* m) { tapOn(find(m->getMapLayer(), "ModeSelected")); }},
        {"levels", [](MenuLayer* m) { m->creatlevel(); }},
        {"exit dialog", [this](MenuLayer*) {
             app->keyPress(eng::KeyCode::Back);
             app->keyRelease(eng::KeyCode::Back);
         }},
    };
    for (const auto& [name, open] : panels) {
        MenuLayer* m = runMenu();
        ASSERT_NE(m, nullptr);
        // The day's sign-in opens by itself on a new day; it is looked at on its own.
        while (SignLayer* sign = childOf<SignLayer>(m)) {
            // The layer is looked up again on each pass, so the loop ends only when no sign-in is
            // left.
            sign->removeFromParent();
        }
        open(m);
        // Positions and opacity are read as they stand at the moment of the check, so the panel
        // gets half a second to open first.
        app->advance(0.5);
        check(name);
    }
    EXPECT_TRUE(fits.empty()) << screens::listed(fits);
    EXPECT_TRUE(covers.empty()) << screens::listed(covers);
}

TEST_F(Screens, TheUpgradeHubWithEachTab)
{
    // The skills entry has an empty opener: it checks the hub just as runHub() leaves it.
    const std::vector<std::pair<std::string, std::function<void(UpgradeLayer*)>>> tabs = {
        {"hub, skills", [](UpgradeLayer*) {}},
        {"hub, weapons", [this](UpgradeLayer* h) { tapOn(find(h, "Button_Weapon")); }},
        {"hub, shop", [this](UpgradeLayer* h) { tapOn(find(h, "Upgrade_TextBG_Money")); }},
        {"hub, settings", [this](UpgradeLayer* h) { tapOn(find(h, "Upgrade_Button_Setting")); }},
    };
    for (const auto& [name, open] : tabs) {
        UpgradeLayer* h = runHub();
        ASSERT_NE(h, nullptr);
        open(h);
        app->advance(0.5);
        check(name);
    }
    EXPECT_TRUE(fits.empty()) << screens::listed(fits);
    EXPECT_TRUE(covers.empty()) << screens::listed(covers);
}
