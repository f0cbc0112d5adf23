/*
 * Checks how a path is built from a shape number and an end type, and how it is then walked
 * through its current and next index. The shapes are random within ranges, so the tests seed the
 * generator, make the expected draws themselves, seed it again with the same number and let
 * setPathByID() repeat them. The table kShapes describes the 25 shapes and feeds the parameterized
 * tests; the ring, index and direction rules have tests of their own. Changing the number or the
 * order of draws in setPathByID() breaks these tests even if the paths still look right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "enemies/MovePath.h"
#include "engine/base/Random.h"

namespace {

using eng::Vec2;

// One coordinate of a shape's waypoint: a fixed value, or the value of the shape's n-th draw.
struct Coord {
    // Used only while draw is negative.
    float fixed = 0;
    int draw = -1;
};
// F makes a fixed coordinate and D one taken from a draw, which keeps the table below short.
constexpr Coord F(float v)
{
    return {v, -1};
}
constexpr Coord D(int n)
{
    return {0, n};
}

struct Range {
    int lo, hi;
};

// points leaves out the two end waypoints, which follow the same rule for each shape and are
// checked apart from the table.
struct ShapeCase {
    int id;
    std::vector<Range> draws; // in the order they are drawn; the end's angle follows
    std::vector<std::pair<Coord, Coord>> points;
};

// The test framework finds this by argument type and prints the shape number instead of the raw
// bytes when a case fails.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << "shape " << c.id;
}

// Neighbouring waypoints share a coordinate so that the way between them is straight. Shape 1
// draws x from 370 to 470 and y from 400 to 520; with 400 and 450 it starts at (400, 800) and goes
// straight down to (400, 450). Using D(0) twice means the same drawn value, not a second draw.
const std::vector<ShapeCase> kShapes = {
    {1, {{370, 470}, {400, 520}}, {{D(0), F(800)}, {D(0), D(1)}}},
    {2, {{400, 540}, {230, 360}}, {{F(-150), D(0)}, {D(1), D(0)}}},
    {3, {{880, 940}, {200, 290}}, {{F(1150), F(375)}, {F(1050), F(510)}, {D(0), F(510)}, {D(0), D(1)}}},
    {4, {{370, 470}, {450, 520}}, {{D(0), F(800)}, {D(0), D(1)}}},
    {5, {{450, 540}}, {{F(-150), D(0)}}},
    {6, {{200, 350}}, {{F(810), F(640)}, {F(810), D(0)}}},
    {7, {{320, 450}}, {{F(-50), D(0)}}},
    {8, {{580, 700}, {360, 440}}, {{D(0), F(720)}, {D(0), D(1)}}},
    {9, {{360, 450}}, {{F(1400), D(0)}}},
    {10, {{1180, 1200}, {360, 450}}, {{D(0), F(720)}, {D(0), D(1)}}},
    {11, {{370, 430}, {360, 450}}, {{D(0), F(720)}, {D(0), D(1)}}},
    {12, {{860, 940}, {360, 450}}, {{D(0), F(720)}, {D(0), D(1)}}},
    {13, {{370, 500}, {360, 520}, {200, 230}}, {{F(-150), D(0)}, {D(1), D(0)}, {D(1), D(2)}}},
    {14, {{340, 490}, {920, 1000}, {200, 230}}, {{F(1400), D(0)}, {D(1), D(0)}, {D(1), D(2)}}},
    {15, {{200, 230}}, {{F(430), F(730)}, {F(360), F(550)}, {F(360), D(0)}}},
    {16,
     {{460, 530}, {360, 520}, {200, 230}},
     {{F(595), F(730)}, {F(660), F(550)}, {F(660), D(0)}, {D(1), D(0)}, {D(1), D(2)}}},
    {17,
     {{1000, 1100}, {360, 440}, {920, 1000}, {200, 230}},
     {{D(0), F(800)}, {D(0), D(1)}, {D(2), D(1)}, {D(2), D(3)}}},
    {18, {{60, 260}, {570, 660}, {570, 740}, {200, 230}}, {{D(0), F(750)}, {D(0), D(1)}, {D(2), D(1)}, {D(2), D(3)}}},
    {19, {{600, 670}, {570, 740}, {200, 230}}, {{F(1350), D(0)}, {D(1), D(0)}, {D(1), D(2)}}},
    {20, {{580, 710}, {570, 660}, {570, 740}, {200, 230}}, {{D(0), F(770)}, {D(0), D(1)}, {D(2), D(1)}, {D(2), D(3)}}},
    {21, {{140, 230}}, {{F(1400), D(0)}}},
    {22, {{140, 260}}, {{F(-50), D(0)}}},
    {23, {{380, 440}, {420, 450}, {250, 410}, {160, 270}}, {{D(0), F(770)}, {D(0), D(1)}, {D(2), D(1)}, {D(2), D(3)}}},
    {24, {{690, 940}, {580, 610}, {660, 680}, {160, 270}}, {{D(0), F(770)}, {D(0), D(1)}, {D(2), D(1)}, {D(2), D(3)}}},
    {25, {{320, 410}, {150, 410}, {160, 270}}, {{F(-50), D(0)}, {D(1), D(0)}, {D(1), D(2)}}},
};

float valueOf(Coord c, const std::vector<float>& drawn)
{
    return c.draw < 0 ? c.fixed : drawn[static_cast<size_t>(c.draw)];
}

// The end point of a ring of radius r at angle theta (degrees), as the game computes it.
Vec2 ringPoint(double r, int thetaDegrees)
{
    // Worked out in double and cut to float only at the end, because the test compares the points
    // for exact equality. An angle of 90 with r = 65 gives (640, 130), the top of the ring; angles
    // below 90 lie to the left of it.
    double t = thetaDegrees * M_PI / 180.0;
    return {static_cast<float>(640 - r * std::cos(t)), static_cast<float>(65 + r * std::sin(t))};
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Every offset is drawn once, in reading order, from its own range, and the end's angle after
// them; the end walks along the last row, then onto the ring.
TEST_P(Shapes, WaypointsComeFromTheDrawsInReadingOrder)
{
    const ShapeCase& c = GetParam();
    // Several seeds, so that a match cannot come from one lucky set of draws.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        eng::Random::seed(seed);
        std::vector<float> drawn;
        for (Range r : c.draws) {
            drawn.push_back(static_cast<float>(eng::Random::intBetween(r.lo, r.hi)));
        }
        int theta = eng::Random::intBetween(30, 150);
        // The draw that follows the path's own. If setPathByID() draws once too often or too
        // seldom, the same call after it gives another number; the wide range makes a chance match
        // very unlikely.
        int after = eng::Random::intBetween(0, 1 << 30);

        eng::Random::seed(seed);
        MovePath p;
        p.setPathByID(c.id, nearRing);
        SCOPED_TRACE("seed " + std::to_string(seed));

        int k = static_cast<int>(c.points.size());
        // Shape 5 has k = 1 and so 3 waypoints: its start, the point on the start's row below or
        // above the ring point, and the ring point itself. The check is fatal because the loop and
        // the end checks index by k.
        ASSERT_EQ(p.pointCount, k + 2);
        EXPECT_EQ(p.pathId, c.id);
        EXPECT_EQ(p.nowIndex, 0);
        EXPECT_EQ(p.nextIndex, 1);
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(p.waypoints[i].x, valueOf(c.points[i].first, drawn)) << "waypoint " << i;
            EXPECT_EQ(p.waypoints[i].y, valueOf(c.points[i].second, drawn)) << "waypoint " << i;
        }
        EXPECT_EQ(p.startPoint, p.waypoints[0]);
        Vec2 e = ringPoint(65, theta);
        // Same x as the ring point and same y as the last shape waypoint, so the first end segment
        // is horizontal and the second vertical.
        EXPECT_EQ(p.waypoints[k], Vec2(e.x, p.waypoints[k - 1].y));
        EXPECT_EQ(p.waypoints[k + 1], e);
        // Nothing else was drawn.
        EXPECT_EQ(eng::Random::intBetween(0, 1 << 30), after);
    }
}

// Every segment runs along an axis, except the first of shapes 3, 15 and 16.
TEST_P(Shapes, SegmentsAreStraightButTheFirstOfThreeShapes)
{
    const ShapeCase& c = GetParam();
    // These three begin with two fixed points that differ in both x and y, such as (1150, 375) and
    // (1050, 510) in shape 3.
    bool slantedStart = c.id == 3 || c.id == 15 || c.id == 16;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::seed(seed);
        MovePath p;
        p.setPathByID(c.id, farRingB);
        // Stops one short of the count, since the last waypoint begins no segment.
        for (int i = 0; i + 1 < p.pointCount; ++i) {
            p.setNowPoint(i);
            move_Direction d = p.getDirection();
            // getDirection() calls a segment slanted even for a tiny difference in x, so this also
            // shows that shared coordinates are exactly equal.
            bool slanted = d == dirSlantLeft || d == dirSlantRight;
            EXPECT_EQ(slanted, slantedStart && i == 0) << "segment " << i << " seed " << seed;
        }
    }
}

// Test names may hold only letters, digits and underscores and must be unique, so the shape number
// is used.
INSTANTIATE_TEST_SUITE_P(AllShapes, Shapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return "shape_" + std::to_string(info.param.id); });

// The radius is stated here on its own, so a changed radius for an end type shows up as a failure.
struct RingCase {
    PathEndType end;
    float radius;
};

class Rings : public ::testing::TestWithParam<RingCase> {};

// The last waypoint lies on the upper part of the ring: radius r around (640, 65), y from
// 65 + r/2 to 65 + r, x at most r cos 30 to either side.
TEST_P(Rings, LastWaypointIsOnTheUpperRing)
{
    float r = GetParam().radius;
    for (int id = 1; id <= 25; ++id) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // Since id stays below 31, each pair of seed and id gives a different number, and no
            // two rounds repeat the same draws.
            eng::Random::seed(seed * 31 + static_cast<uint32_t>(id));
            MovePath p;
            p.setPathByID(id, GetParam().end);
            Vec2 last = p.getLastPoint();
            EXPECT_NEAR(last.distance({640, 65}), r, 1e-3) << "shape " << id;
            // The angle runs from 30 to 150 degrees, where the sine is at least one half. For r =
            // 200 that puts y between 165 and 265 and x at most about 173.2 from 640; the 1e-3
            // allows for float rounding.
            EXPECT_GE(last.y, 65 + r / 2 - 1e-3) << "shape " << id;
            EXPECT_LE(last.y, 65 + r + 1e-3) << "shape " << id;
            EXPECT_LE(std::fabs(last.x - 640), r * std::cos(M_PI / 6) + 1e-3) << "shape " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EndTypes, Rings,
                         ::testing::Values(RingCase{nearRing, 65}, RingCase{farRingA, 200}, RingCase{farRingB, 200},
                                           RingCase{farRingC, 200}),
                         [](const auto& info) { return "end_" + std::to_string(static_cast<int>(info.param.end)); });

// Compares raw bytes, so a change anywhere shows, including waypoint slots past pointCount that no
// other check looks at.
bool samePath(const MovePath& a, const MovePath& b)
{
    return std::memcmp(&a, &b, sizeof(MovePath)) == 0;
}

TEST(MovePath, NewPathIsAllZero)
{
    MovePath p;
    MovePath zero;
    // Overwrites what the constructor set, so the comparison does not rest on the constructor
    // under test. The cast to void* tells the compiler that clearing the object bytewise is
    // intended.
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    EXPECT_TRUE(samePath(p, zero));
}

// An id outside 1 to 25 changes nothing, not even pathId, and draws nothing.
TEST(MovePath, UnknownShapeChangesNothing)
{
    eng::Random::seed(3);
    MovePath p;
    p.setPathByID(13, farRingA);
    // Moves the indices away from their starting values; otherwise a call that reset them would go
    // unnoticed.
    p.setNowPoint(2);
    for (int id : {0, 26, -1}) {
        MovePath before = p;
        eng::Random::seed(9);
        // Looks ahead at the first number of seed 9. After seeding again, the same number must
        // still come first once the call has returned.
        int next = eng::Random::intBetween(0, 1 << 30);
        eng::Random::seed(9);
        p.setPathByID(id, nearRing);
        EXPECT_TRUE(samePath(p, before)) << id;
        EXPECT_EQ(eng::Random::intBetween(0, 1 << 30), next) << id;
    }
}

// An unknown end type still counts the two end waypoints and draws the angle, but leaves the
// waypoints there as they were.
TEST(MovePath, UnknownEndKeepsTheOldEndPoints)
{
    for (int end : {0, 5}) {
        eng::Random::seed(5);
        MovePath p;
        p.setPathByID(2, nearRing); // k = 2: waypoints 2 and 3 are the end
        Vec2 oldEnd[2] = {p.waypoints[2], p.waypoints[3]};

        eng::Random::seed(11);
        // Replays by hand what shape 2 draws, its two offsets and then the angle, to reach the
        // number that should follow. The ranges must match row 2 of kShapes.
        eng::Random::intBetween(400, 540);
        eng::Random::intBetween(230, 360);
        eng::Random::intBetween(30, 150);
        int after = eng::Random::intBetween(0, 1 << 30);
        eng::Random::seed(11);
        p.setPathByID(2, static_cast<PathEndType>(end));
        EXPECT_EQ(p.pointCount, 4);
        EXPECT_EQ(p.waypoints[2], oldEnd[0]);
        EXPECT_EQ(p.waypoints[3], oldEnd[1]);
        EXPECT_EQ(eng::Random::intBetween(0, 1 << 30), after);

        // A fresh path keeps the origin there.
        MovePath fresh;
        // Shape 5 fills only waypoint 0, so waypoints 1 and 2 are the end and keep their initial
        // zeros, although they are counted.
        fresh.setPathByID(5, static_cast<PathEndType>(end));
        EXPECT_EQ(fresh.pointCount, 3);
        EXPECT_EQ(fresh.waypoints[1], Vec2());
        EXPECT_EQ(fresh.waypoints[2], Vec2());
    }
}

TEST(MovePath, SetNowPointStopsAdvancingPastTheCount)
{
    MovePath p;
    p.setPathByID(7, nearRing);
    ASSERT_EQ(p.pointCount, 3);
    struct Step {
        int i, now, next;
    };
    // The steps run in order on one path of 3 waypoints. The next index is one ahead for 0, 1 and
    // 2, but stays at 3 when the current index reaches 3.
    for (Step s : {Step{0, 0, 1}, Step{1, 1, 2}, Step{2, 2, 3}, Step{3, 3, 3}}) {
        p.setNowPoint(s.i);
        EXPECT_EQ(p.nowIndex, s.now);
        EXPECT_EQ(p.nextIndex, s.next);
    }
    EXPECT_TRUE(p.isArrived());
    // Past the valid points the next waypoint is an unused slot: the origin.
    EXPECT_EQ(p.getNextPoint(), Vec2());
}

TEST(MovePath, IndicesOutsideTheArrayReadTheOrigin)
{
    MovePath p;
    p.setPathByID(1, nearRing);
    p.nowIndex = -4;
    p.nextIndex = 500;
    EXPECT_EQ(p.getNextPoint(), Vec2());
    // Both indices read as the origin, which makes a segment without length, and that counts as
    // down.
    EXPECT_EQ(p.getDirection(), dirDown);
}

struct DirectionCase {
    const char* name;
    Vec2 a, b;
    move_Direction expected;
};

class Directions : public ::testing::TestWithParam<DirectionCase> {};

// The two waypoints are written straight into slots 3 and 4, without a shape. The other slots stay
// zero, so a direction worked out from the wrong pair would come out as down.
TEST_P(Directions, FollowTheTwoWaypointsOnly)
{
    const DirectionCase& c = GetParam();
    MovePath p;
    p.waypoints[3] = c.a;
    p.waypoints[4] = c.b;
    p.pointCount = 6;
    p.setNowPoint(3);
    EXPECT_EQ(p.getDirection(), c.expected);
}

// With equal x, only a larger y counts as up; everything else, no movement included, is down. When
// both coordinates differ, the sign of the change in x alone picks the slant: shape 3 climbs to
// the left, shape 16 drops to the right. A shift of 0.001 in x over a climb of 200 is already a
// slant.
INSTANTIATE_TEST_SUITE_P(Segments, Directions,
                         ::testing::Values(DirectionCase{"up", {100, 100}, {100, 300}, dirUp},
                                           DirectionCase{"down", {100, 300}, {100, 100}, dirDown},
                                           DirectionCase{"no_length", {100, 100}, {100, 100}, dirDown},
                                           DirectionCase{"right", {100, 100}, {300, 100}, dirRight},
                                           DirectionCase{"left", {300, 100}, {100, 100}, dirLeft},
                                           DirectionCase{"shape3_slant_left", {1150, 375}, {1050, 510}, dirSlantLeft},
                                           DirectionCase{"shape16_slant_right", {595, 730}, {660, 550}, dirSlantRight},
                                           DirectionCase{
                                               "almost_vertical", {100, 100}, {100.001f, 300}, dirSlantRight}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
