#include <gtest/gtest.h>

#include <cmath>

#include "collision/OrientedBoundingBox.h"
#include "engine/scene/Node.h"

namespace {

using eng::Vec2;

struct BoxSpec {
    Vec2 position;
    eng::Size size;
    float rotation = 0;
    Vec2 anchor{0.5f, 0.5f};
    float scale = 1;
};

OrientedBoundingBox boxOf(const BoxSpec& s)
{
    auto node = eng::Node::create();
    node->setContentSize(s.size);
    node->setAnchorPoint(s.anchor);
    node->setPosition(s.position);
    node->setRotation(s.rotation);
    node->setScale(s.scale);
    OrientedBoundingBox box;
    box.Init(node.get());
    return box;
}

bool overlap(const OrientedBoundingBox& a, const OrientedBoundingBox& b)
{
    return a.IsOverlapsTo(b) && b.IsOverlapsTo(a);
}

TEST(OrientedBoundingBox, NewBoxIsZero)
{
    OrientedBoundingBox box;
    for (const Vec2& c : box.corners) {
        EXPECT_EQ(c, Vec2());
    }
    EXPECT_EQ(box.axes[0], Vec2());
    EXPECT_EQ(box.axes[1], Vec2());
    EXPECT_EQ(box.origins[0], 0);
    EXPECT_EQ(box.origins[1], 0);
}

TEST(OrientedBoundingBox, CornersFollowAnchorRotationAndScale)
{
    // 40 x 20 box anchored at its lower-left quarter, turned 90 degrees clockwise, doubled.
    OrientedBoundingBox box = boxOf({{100, 100}, {40, 20}, 90, {0.25f, 0.5f}, 2});
    // Local corner (-10, -10) of the anchor-relative rectangle, scaled to (-20, -20), turned
    // clockwise by 90 degrees: (x, y) -> (y, -x).
    EXPECT_NEAR(box.corners[0].x, 80, 1e-4);
    EXPECT_NEAR(box.corners[0].y, 120, 1e-4);
    EXPECT_NEAR(box.corners[1].x, 80, 1e-4);   // bottom-right: (30, -10) -> (60, -20) -> (-20, -60)
    EXPECT_NEAR(box.corners[1].y, 40, 1e-4);
    EXPECT_NEAR(box.corners[2].x, 120, 1e-4);  // top-right: (30, 10) -> (60, 20) -> (20, -60)
    EXPECT_NEAR(box.corners[2].y, 40, 1e-4);
    // Every corner projects onto [origin, origin + 1] on both axes.
    for (const Vec2& c : box.corners) {
        for (int k = 0; k < 2; ++k) {
            float t = c.dot(box.axes[k]);
            EXPECT_GE(t, box.origins[k] - 1e-5f);
            EXPECT_LE(t, box.origins[k] + 1 + 1e-5f);
        }
    }
}

struct PairCase {
    const char* name;
    BoxSpec a;
    BoxSpec b;
    bool overlaps;
};

class BoxPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(BoxPairs, OverlapIsSymmetricAndAsExpected)
{
    const PairCase& c = GetParam();
    OrientedBoundingBox a = boxOf(c.a);
    OrientedBoundingBox b = boxOf(c.b);
    EXPECT_EQ(overlap(a, b), c.overlaps);
    EXPECT_EQ(overlap(b, a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPairs,
    ::testing::Values(
        PairCase{"same_box", {{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}, true},
        PairCase{"edges_touch_x", {{0, 0}, {10, 10}}, {{10, 0}, {10, 10}}, true},
        PairCase{"edges_touch_y", {{0, 0}, {10, 10}}, {{0, 10}, {10, 10}}, true},
        PairCase{"corners_touch", {{0, 0}, {10, 10}}, {{10, 10}, {10, 10}}, true},
        PairCase{"gap_x", {{0, 0}, {10, 10}}, {{10.01f, 0}, {10, 10}}, false},
        PairCase{"gap_y", {{0, 0}, {10, 10}}, {{0, -10.01f}, {10, 10}}, false},
        PairCase{"rotated_copy_inside", {{50, 50}, {100, 100}}, {{50, 50}, {40, 40}, 30}, true},
        // A diamond beside a square: the square's axes see overlap, the diamond's own axis
        // separates them - the one-way test alone is not enough.
        PairCase{"diamond_separates_on_own_axis", {{0, 0}, {10, 10}}, {{10, 10}, {10, 10}, 45}, false},
        PairCase{"diamond_touches_corner", {{0, 0}, {10, 10}}, {{5 + 5 * std::sqrt(2.0f), 0}, {10, 10}, 45}, true},
        PairCase{"thin_rotated_crossing", {{0, 0}, {200, 4}}, {{0, 0}, {200, 4}, 90}, true},
        PairCase{"far_apart", {{0, 0}, {10, 10}}, {{500, 300}, {10, 10}, 10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrientedBoundingBox, OneWayTestCanPassWhileTheOtherFails)
{
    OrientedBoundingBox square = boxOf({{0, 0}, {10, 10}});
    OrientedBoundingBox diamond = boxOf({{10, 10}, {10, 10}, 45});
    EXPECT_TRUE(square.IsOverlapsTo(diamond));
    EXPECT_FALSE(diamond.IsOverlapsTo(square));
}

struct PointCase {
    const char* name;
    Vec2 point;
    bool inside;
};

class ZeroSizeBox : public ::testing::TestWithParam<PointCase> {};

// A zero-size box is a single point with NaN axes: its own test never separates, so it overlaps
// exactly the boxes that contain its point (edges included).
TEST_P(ZeroSizeBox, OverlapsBoxesHoldingItsPoint)
{
    const PointCase& c = GetParam();
    OrientedBoundingBox dot = boxOf({c.point, {0, 0}});
    for (const Vec2& corner : dot.corners) {
        EXPECT_EQ(corner, c.point);
    }
    EXPECT_TRUE(std::isnan(dot.axes[0].x));
    OrientedBoundingBox box = boxOf({{0, 0}, {20, 20}, 30});
    EXPECT_TRUE(dot.IsOverlapsTo(box));
    EXPECT_EQ(box.IsOverlapsTo(dot), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroSizeBox,
                         ::testing::Values(PointCase{"centre", {0, 0}, true}, PointCase{"near_edge", {5, 5}, true},
                                           PointCase{"outside", {12, 12}, false},
                                           PointCase{"far", {100, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrientedBoundingBox, TwoZeroSizeBoxesAlwaysOverlap)
{
    // Neither box has a usable axis, so nothing can separate two points - even far apart.
    OrientedBoundingBox a = boxOf({{0, 0}, {0, 0}});
    OrientedBoundingBox b = boxOf({{300, 300}, {0, 0}});
    EXPECT_TRUE(overlap(a, b));
}

TEST(OrientedBoundingBox, PointsFollowTheNodesParents)
{
    auto parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto node = eng::Node::create();
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(5, 5);
    parent->addChild(node.get());
    const Vec2 points[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    OrientedBoundingBox box;
    box.Init(points, node.get());
    // Node (5, 5) in the parent -> world (110, 60); a point at (-1, -1) from the anchor is 2 units
    // away in world scale.
    EXPECT_EQ(box.corners[0], Vec2(108, 58));
    EXPECT_EQ(box.corners[2], Vec2(112, 62));
}

}  // namespace
