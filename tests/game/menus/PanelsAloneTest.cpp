/*
 * Adds the weapon, skill and shop screens straight to the running scene instead of the hub's
 * layout root, then buys through them. Each test checks both the saved result and the log line
 * that reports the missing holder. The fixture's hub is still in the scene, but it is not an
 * ancestor of these screens.
 */
#include <string>

#include "PanelFixture.h"
#include "menus/ShopLayer.h"
#include "menus/SkillLayer.h"
#include "menus/WeaponLayer.h"

namespace {

// Each screen works without the screen that normally holds it: the calls to the holder are
// skipped with a log line and everything else happens.
class PanelsAloneTest : public PanelFixture {
protected:
    void SetUp() override
    {
        // Must come first: it starts the app and saves the fresh game that the values below then
        // change.
        PanelFixture::SetUp();
        save("guide", 1);
        save("guide13", 1);
        save("Coin", 5000);
    }
    static bool logged(const std::string& text) { return eng::log::takeCaptured().find(text) != std::string::npos; }
};

TEST_F(PanelsAloneTest, WeaponPanelBuysWithoutAHub)
{
    auto panel = WeaponLayer::create();
    scene->addChild(panel);
    app->step(1);
    eng::log::takeCaptured();
    tapOn(eng::ui::seekByName(panel->getItemOfGun(3002), "Button_Purchase"));
    // The gun costs 3000: 5000 - 3000 leaves 2000.
    EXPECT_EQ(saved("Coin"), 2000);
    EXPECT_EQ(panel->getOwnedGuns(), (std::vector<int>{3001, 3002}));
    EXPECT_TRUE(logged("WeaponLayer: not inside an upgrade hub"));
}

TEST_F(PanelsAloneTest, SkillPanelBuysWithoutAHub)
{
    auto panel = SkillLayer::create();
    scene->addChild(panel);
    app->step(1);
    tapOn(panel->getSkillButton(1));
    pressOn(find(panel->getLayout(), "Skill_Buton_Money"));
    release();
    EXPECT_EQ(saved("Skill_1"), 2);
    // One upgrade takes 500 from the 5000 coins.
    EXPECT_EQ(saved("Coin"), 4500);
    EXPECT_TRUE(logged("SkillLayer: not inside an upgrade hub"));
}

TEST_F(PanelsAloneTest, ShopCreditsWithoutAnOpener)
{
    for (int tag : {ShopLayer::kFromMenu, ShopLayer::kFromHub, ShopLayer::kFromBattle}) {
        SCOPED_TRACE(tag);
        auto shop = ShopLayer::create();
        shop->setTag(tag);
        scene->addChild(shop);
        shop->Buy(false, 10);
        EXPECT_TRUE(logged("ShopLayer::updateMoney: no opener of tag " + std::to_string(tag)));
        shop->removeFromParent();
    }
    // Three purchases of 10, one per tag, add 30 to a starting 5.
    EXPECT_EQ(saved("Diamond"), 35);
}

} // namespace
