// The battle opens the shop that its scene gives it: whatever the maker builds, tagged as opened
// by the battle and holding the pause. Without a maker the shop buttons open nothing and say so.

#include "BattleFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "menus/ShopLayer.h"

#include <string>

using BattleShopMaker = BattleFixture;

TEST_F(BattleShopMaker, TheBattleSceneGivesTheCurrencyShopTaggedAsOpenedByTheBattle)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    tapOn(game->getGoldAddBtn());
    auto* shop = dynamic_cast<ShopLayer*>(game->getShop());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTag(), ShopLayer::kFromBattle);
    EXPECT_EQ(shop->getParent(), game);
}

TEST_F(BattleShopMaker, OpensWhatTheMakerBuildsOnceAPressAndHoldsThePauseForIt)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    int made = 0;
    eng::RefPtr<eng::Layer> built;
    game->setShopMaker([&] {
        ++made;
        built = eng::Layer::create();
        return built;
    });
    tapOn(game->getGoldAddBtn());
    EXPECT_EQ(made, 1);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(game->getShop(), built.get());
    EXPECT_EQ(game->getChildByTag(GameLayer::kShopTag), built.get());
    EXPECT_TRUE(app->director().isPaused());
}

TEST_F(BattleShopMaker, WithoutAMakerTheShopButtonsOpenNothingAndSaySo)
{
    startBattle(1, 2);
    GameLayer* game = battle();
    game->setShopMaker(nullptr);
    eng::log::startCapture();
    eng::log::takeCaptured();
    tapOn(game->getGoldAddBtn());
    tapOn(game->getDiamondAddBtn());
    EXPECT_EQ(game->getShop(), nullptr);
    EXPECT_EQ(game->getChildByTag(GameLayer::kShopTag), nullptr);
    EXPECT_FALSE(app->director().isPaused());
    EXPECT_NE(eng::log::takeCaptured().find("GameLayer: no shop was given to the battle"), std::string::npos);
    EXPECT_EQ(missing(), 0);
}
