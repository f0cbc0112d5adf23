#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/BloodSp.h"
#include "combat/ComboShow.h"

namespace {

using eng::Vec2;

constexpr const char* kBlank = "GameBG/ColliderBg.png";

class ComboTest : public CombatFixture {
protected:
    // With the game's own sheets, so that every picture the counter asks for must exist.
    void SetUp() override
    {
        CombatFixture::SetUp();
        useGamePictures({"comboStuffs.plist", "comboEffect.plist", "bloods.plist"});
        combo = ComboShow::create();
        layer->addChild(combo.get(), 101);
    }
    void TearDown() override
    {
        EXPECT_EQ(missedContent(), std::vector<std::string>{});
        CombatFixture::TearDown();
    }
    // Kills up to n within one streak. Every pulse is over before the next kill, and the kill
    // before the last is followed by 0.75 s, which lets its burst finish: whether the last kill
    // starts a burst of its own can then be seen.
    void killTo(int n)
    {
        while (combo->getComboNum() < n) {
            combo->AddComboNum();
            const int left = n - combo->getComboNum();
            if (left > 1) {
                step(7);
            } else if (left == 1) {
                step(45);
            }
        }
    }

    eng::RefPtr<ComboShow> combo;
};

TEST_F(ComboTest, StartsHiddenWithTheSixPartsInPlace)
{
    EXPECT_FALSE(combo->getPanel()->isVisible());
    EXPECT_EQ(combo->getComboNum(), 0);
    EXPECT_EQ(combo->getBackground()->getPosition(), Vec2(1100, 500));
    EXPECT_EQ(combo->getRightDigit()->getPosition(), Vec2(1170, 520));
    EXPECT_EQ(combo->getMiddleDigit()->getPosition(), Vec2(1100, 520));
    EXPECT_EQ(combo->getLeftDigit()->getPosition(), Vec2(1030, 520));
    EXPECT_EQ(combo->getMultiplierSign()->getPosition(), Vec2(1170, 452));
    EXPECT_EQ(combo->getMultiplierSign()->getLocalZOrder(), 9);
    EXPECT_EQ(combo->getBurst()->getLocalZOrder(), 10);
}

struct MilestoneCase {
    int kills;
    const char* right;
    const char* middle;
    const char* left;
    const char* sign;
    bool burst;
    float backgroundAfter;  // the background's scale once the pulses are over
    float rightPulseTop;    // the right digit's scale halfway through its pulse
};

class Milestones : public ComboTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(Milestones, PicturesSignBurstAndPulses)
{
    const MilestoneCase& c = GetParam();
    killTo(c.kills);
    EXPECT_TRUE(combo->getPanel()->isVisible());
    EXPECT_EQ(combo->getRightDigit()->getPictureName(), c.right);
    EXPECT_EQ(combo->getMiddleDigit()->getPictureName(), c.middle);
    EXPECT_EQ(combo->getLeftDigit()->getPictureName(), c.left);
    EXPECT_EQ(combo->getMultiplierSign()->getPictureName(), c.sign);
    EXPECT_EQ(combo->getBurst()->getNumberOfRunningActions(), c.burst ? 1u : 0u);
    step(3);  // 0.05 s: the first half of every pulse
    EXPECT_NEAR(combo->getRightDigit()->getScale(), c.rightPulseTop, 1e-4);
    step(45);
    EXPECT_NEAR(combo->getBackground()->getScale(), c.backgroundAfter, 1e-4);
}

// Every tier bound, one kill either side: digit family, sign and burst change exactly there. A
// streak longer than the three digits can show keeps the top tier and shows 999.
INSTANTIATE_TEST_SUITE_P(
    Kills, Milestones,
    ::testing::Values(MilestoneCase{1, kBlank, "1.1.png", kBlank, kBlank, false, 1.0f, 1.0f},
                      MilestoneCase{9, kBlank, "1.9.png", kBlank, kBlank, false, 1.0f, 1.0f},
                      MilestoneCase{10, "2.0.png", "2.1.png", kBlank, "x1.2.png", true, 1.2f, 1.3f},
                      MilestoneCase{11, "2.1.png", "2.1.png", kBlank, "x1.2.png", false, 1.2f, 1.3f},
                      MilestoneCase{19, "2.9.png", "2.1.png", kBlank, "x1.2.png", false, 1.2f, 1.3f},
                      MilestoneCase{20, "3.0.png", "3.2.png", kBlank, "x1.5.png", true, 1.2f, 1.3f},
                      MilestoneCase{21, "3.1.png", "3.2.png", kBlank, "x1.5.png", false, 1.2f, 1.3f},
                      MilestoneCase{29, "3.9.png", "3.2.png", kBlank, "x1.5.png", false, 1.2f, 1.3f},
                      MilestoneCase{30, "4.0.png", "4.3.png", kBlank, "x2.png", true, 1.2f, 1.3f},
                      MilestoneCase{31, "4.1.png", "4.3.png", kBlank, "x2.png", false, 1.2f, 1.3f},
                      MilestoneCase{49, "4.9.png", "4.4.png", kBlank, "x2.png", false, 1.2f, 1.3f},
                      MilestoneCase{50, "5.0.png", "5.5.png", kBlank, "x2.5.png", true, 1.2f, 1.3f},
                      MilestoneCase{51, "5.1.png", "5.5.png", kBlank, "x2.5.png", true, 1.2f, 1.3f},
                      MilestoneCase{99, "5.9.png", "5.9.png", kBlank, "x2.5.png", true, 1.2f, 1.3f},
                      MilestoneCase{100, "5.0.png", "5.0.png", "5.1.png", "x5.png", true, 1.5f, 1.5f},
                      MilestoneCase{101, "5.1.png", "5.0.png", "5.1.png", "x5.png", true, 1.5f, 1.5f},
                      MilestoneCase{999, "5.9.png", "5.9.png", "5.9.png", "x5.png", true, 1.5f, 1.5f},
                      MilestoneCase{1000, "5.9.png", "5.9.png", "5.9.png", "x5.png", true, 1.5f, 1.5f},
                      MilestoneCase{1234, "5.9.png", "5.9.png", "5.9.png", "x5.png", true, 1.5f, 1.5f}),
    [](const auto& info) { return "kill_" + std::to_string(info.param.kills); });

TEST_F(ComboTest, EleventhKillLeavesTheBackgroundAlone)
{
    killTo(10);
    step(45);
    EXPECT_NEAR(combo->getBackground()->getScale(), 1.2f, 1e-4);
    combo->AddComboNum();
    EXPECT_EQ(combo->getBackground()->getNumberOfRunningActions(), 0u);
}

// With steps of 0.25 s (exact in binary) the 3 s fall on a frame boundary: the streak ends on
// the first frame that begins with 3 s counted.
TEST_F(ComboTest, ThreeSecondsWithoutAKillEndTheStreak)
{
    combo->AddComboNum();
    step(11, 0.25f);  // 2.75 s
    combo->AddComboNum();
    EXPECT_EQ(combo->getComboNum(), 2);
    step(12, 0.25f);  // 3 s counted, not yet looked at
    EXPECT_TRUE(combo->getPanel()->isVisible());
    EXPECT_EQ(combo->getComboNum(), 2);
    step(1, 0.25f);
    EXPECT_FALSE(combo->getPanel()->isVisible());
    EXPECT_EQ(combo->getComboNum(), 0);
    step(20, 0.25f);  // nothing is counted while hidden
    EXPECT_EQ(combo->getElapsed(), 0);
    combo->AddComboNum();
    EXPECT_EQ(combo->getMiddleDigit()->getPictureName(), "1.1.png");
    EXPECT_TRUE(combo->getPanel()->isVisible());
}

TEST_F(ComboTest, BloodStartsFadingOnTheFirstFrameBeginningPastFiveSecondsAndGoesOneSecondLater)
{
    auto blood = BloodSp::createBlood("blood_01.png");
    ASSERT_TRUE(blood);
    layer->addChild(blood.get());
    step(21, 0.25f);  // 5.25 s lived; the 21st frame began at exactly 5 s, which is not past
    EXPECT_FALSE(blood->isFading());
    EXPECT_EQ(blood->getOpacity(), 255);
    step(1, 0.25f);
    EXPECT_TRUE(blood->isFading());
    step(2, 0.25f);
    EXPECT_EQ(blood->getParent(), layer.get());
    EXPECT_LT(blood->getOpacity(), 255);
    step(2, 0.25f);  // the 1 s fade is over
    EXPECT_EQ(blood->getParent(), nullptr);
}

}  // namespace
