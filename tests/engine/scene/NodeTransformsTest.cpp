// Node geometry: transforms, conversions between spaces, bounding boxes, drawing order.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/CoreFixture.h"

using namespace eng;

namespace {

void expectVec(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

RefPtr<Node> box(float w, float h, Vec2 anchor, Vec2 pos)
{
    auto n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    n->setPosition(pos);
    return n;
}

struct PointCase {
    const char* name;
    float rotation, scaleX, scaleY;
    Vec2 local;  // relative to the lower-left corner of a 100 x 50 node anchored at its centre at (200, 100)
    Vec2 world;
};

class NodePoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(NodePoints, LocalToWorldAndBack)
{
    const PointCase& c = GetParam();
    auto n = box(100, 50, {0.5f, 0.5f}, {200, 100});
    n->setRotation(c.rotation);
    n->setScale(c.scaleX, c.scaleY);
    expectVec(n->convertToWorldSpace(c.local), c.world);
    expectVec(n->convertToNodeSpace(c.world), c.local);
    // Relative to the anchor: the anchor point itself sits on the position.
    expectVec(n->convertToWorldSpaceAR(c.local - Vec2(50, 25)), c.world);
    expectVec(n->convertToNodeSpaceAR(c.world), c.local - Vec2(50, 25));
    expectVec(n->convertToWorldSpaceAR({0, 0}), {200, 100});
}

INSTANTIATE_TEST_SUITE_P(Cases, NodePoints,
                         ::testing::Values(PointCase{"plain", 0, 1, 1, {100, 50}, {250, 125}},
                                           // Clockwise: the right edge's middle turns downwards.
                                           PointCase{"quarterTurn", 90, 1, 1, {100, 25}, {200, 50}},
                                           PointCase{"halfTurn", 180, 1, 1, {100, 50}, {150, 75}},
                                           // A negative x scale mirrors about the anchor.
                                           PointCase{"mirrored", 0, -1, 1, {100, 25}, {150, 100}},
                                           PointCase{"scaled", 0, 2, 0.5f, {0, 0}, {100, 87.5f}},
                                           PointCase{"turnedAndMirrored", 90, -1, 1, {100, 25}, {200, 150}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nested parents: each level applies its own transform around its own anchor.
TEST(NodeTransforms, NestedParentsCompose)
{
    auto outer = box(200, 200, {0, 0}, {100, 100});
    outer->setScale(2);
    auto middle = box(50, 50, {0.5f, 0.5f}, {50, 50});
    middle->setRotation(90);
    auto inner = box(10, 10, {0, 0}, {25, 25});  // middle's upper-right corner
    outer->addChild(middle);
    middle->addChild(inner);
    // inner's origin: middle local (25, 25) -> about middle's centre (0, 0) -> no offset.
    // middle's centre in outer: (50, 50) -> world 100 + 2 * 50 = 200.
    expectVec(inner->convertToWorldSpace({0, 0}), {200, 200});
    // inner (10, 0): middle local (35, 25), i.e. (10, 0) from the centre; turned clockwise -> (0, -10),
    // scaled by 2 -> (0, -20).
    expectVec(inner->convertToWorldSpace({10, 0}), {200, 180});
    expectVec(inner->convertToNodeSpace({200, 180}), {10, 0});
    AffineTransform w = inner->getNodeToWorldTransform();
    AffineTransform roundTrip = w * inner->getWorldToNodeTransform();
    expectVec(roundTrip.apply({123, -45}), {123, -45});
    // A change high up reaches the leaf.
    outer->setPosition(0, 0);
    expectVec(inner->convertToWorldSpace({0, 0}), {100, 100});
}

TEST(NodeTransforms, BoundingBoxIsInTheParentsSpace)
{
    auto n = box(100, 50, {0.5f, 0.5f}, {200, 100});
    Rect r = n->getBoundingBox();
    EXPECT_EQ(r.origin, Vec2(150, 75));
    n->setRotation(90);
    r = n->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 175, 1e-3);
    EXPECT_NEAR(r.origin.y, 50, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
    n->setRotation(0);
    n->setScale(-2, 1);
    r = n->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 100, 1e-3);
    EXPECT_NEAR(r.size.width, 200, 1e-3);
    // A parent's transform does not enter its child's box.
    auto parent = box(10, 10, {0, 0}, {1000, 1000});
    parent->setScale(3);
    parent->addChild(n);
    EXPECT_NEAR(n->getBoundingBox().origin.x, 100, 1e-3);
}

// Every change that can move a node's box in the world moves the geometry stamp on, parents
// included; a setter given the value the node already has, and anything that does not touch
// geometry, leave it standing (what caches from the geometry rely on).
struct StampCase {
    const char* name;
    std::function<void(RefPtr<Node>& parent, Node& child)> change;
    bool moves;
};

class GeometryStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(GeometryStamp, MovesOnWithEveryGeometryChange)
{
    auto parent = box(100, 50, {0.5f, 0.5f}, {200, 100});
    auto child = box(10, 10, {0, 0}, {5, 5});
    parent->addChild(child);
    const uint64_t before = Node::getGeometryStamp();
    GetParam().change(parent, *child);
    EXPECT_EQ(Node::getGeometryStamp() != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryStamp,
    ::testing::Values(
        StampCase{"position", [](RefPtr<Node>&, Node& c) { c.setPosition(6, 5); }, true},
        StampCase{"rotation", [](RefPtr<Node>&, Node& c) { c.setRotation(30); }, true},
        StampCase{"scale", [](RefPtr<Node>&, Node& c) { c.setScale(2); }, true},
        StampCase{"scaleY", [](RefPtr<Node>&, Node& c) { c.setScaleY(-1); }, true},
        StampCase{"anchor", [](RefPtr<Node>&, Node& c) { c.setAnchorPoint({0.5f, 0}); }, true},
        StampCase{"size", [](RefPtr<Node>&, Node& c) { c.setContentSize({10, 11}); }, true},
        StampCase{"parentMoves", [](RefPtr<Node>& p, Node&) { p->setPosition(0, 0); }, true},
        StampCase{"removed", [](RefPtr<Node>& p, Node& c) { p->removeChild(&c, false); }, true},
        StampCase{"allRemoved", [](RefPtr<Node>& p, Node&) { p->removeAllChildren(); }, true},
        StampCase{"movedToAnotherParent", [](RefPtr<Node>&, Node& c) { Node::create()->addChild(&c); }, true},
        StampCase{"parentFreed", [](RefPtr<Node>& p, Node&) { p = nullptr; }, true},
        StampCase{"samePosition", [](RefPtr<Node>&, Node& c) { c.setPosition(5, 5); }, false},
        StampCase{"sameSize", [](RefPtr<Node>&, Node& c) { c.setContentSize({10, 10}); }, false},
        StampCase{"lookAndOrder", [](RefPtr<Node>&, Node& c) {
            c.setOpacity(10);
            c.setVisible(false);
            c.setLocalZOrder(3);
        }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Lower z first; equal z in the order the children arrived, also after z changes.
TEST(NodeOrder, ZThenArrival)
{
    auto parent = Node::create();
    std::vector<RefPtr<Node>> kids;
    for (int z : {1, 0, 1, -1, 0}) {
        auto k = Node::create();
        parent->addChild(k, z);
        kids.push_back(k);
    }
    auto order = [&] {
        parent->sortAllChildren();
        std::vector<Node*> got;
        for (const auto& c : parent->getChildren()) {
            got.push_back(c.get());
        }
        return got;
    };
    EXPECT_EQ(order(), (std::vector<Node*>{kids[3], kids[1], kids[4], kids[0], kids[2]}));
    kids[0]->setLocalZOrder(-1);
    kids[3]->setLocalZOrder(0);
    EXPECT_EQ(order(), (std::vector<Node*>{kids[0], kids[1], kids[3], kids[4], kids[2]}));
    // A child that leaves and comes back arrives anew: last among its z.
    RefPtr<Node> back = kids[1];
    parent->removeChild(back);
    parent->addChild(back, 0);
    EXPECT_EQ(order(), (std::vector<Node*>{kids[0], kids[3], kids[4], kids[1], kids[2]}));
}

}  // namespace
