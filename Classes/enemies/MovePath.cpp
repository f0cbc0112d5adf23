/*
 * Turns a shape number into a list of waypoints and answers the walker's questions about the
 * segment it is on. setPathByID writes the shape's own points, counted in k, and getEnd then
 * appends two more that lead to the ring. From there the walker moves the path on with setNowPoint
 * and reads getDirection and getNextPoint, which depend on the nowIndex and nextIndex stored
 * there. Nothing is drawn again after the build, so a built path stays the same until setPathByID
 * runs once more.
 */
#include "enemies/MovePath.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

using eng::Vec2;

// A uniform integer of [a, b], both ends included, used as a float.
float R(int a, int b)
{
    return static_cast<float>(eng::Random::intBetween(a, b));
}

} // namespace

void MovePath::setPathByID(int id, PathEndType end)
{
    if (id < kFirstShape || id > kLastShape) {
        return;
    }
    pathId = id;
    // Only the slots the new shape needs are overwritten. On a path that is built again, the slots
    // from pointCount on can still hold points of the earlier shape.
    Vec2* w = waypoints;
    // Counts the waypoints the shape itself writes. Each of the 25 shapes leaves it at 1 or more,
    // which getEnd relies on because it reads waypoint k - 1. The longest, shape 16, gives 5, so a
    // path has at most 7 points.
    int k = 0;
    // Straight down from (x, top) to a drawn height; x is drawn by the caller, first.
    auto column = [&](float x, float top, int y0, int y1) {
        w[0] = {x, top};
        w[1] = {x, R(y0, y1)};
        k = 2;
    };
    // Each draw is its own statement: the offsets are drawn in reading order, left to right,
    // and a letter used twice (x, y, x2) is one draw.
    switch (id) {
    case 1:
        column(R(370, 470), 800, 400, 520);
        break;
    case 4:
        column(R(370, 470), 800, 450, 520);
        break;
    case 2: {
        float y = R(400, 540);
        w[0] = {-150, y};
        w[1] = {R(230, 360), y};
        k = 2;
        break;
    }
    case 3: {
        w[0] = {1150, 375};
        w[1] = {1050, 510};
        float x = R(880, 940);
        w[2] = {x, 510};
        w[3] = {x, R(200, 290)};
        k = 4;
        break;
    }
    case 5:
        // One point is enough for a shape that crosses the screen in a single row: getEnd supplies
        // the sideways walk at this height and the turn towards the ring.
        w[0] = {-150, R(450, 540)};
        k = 1;
        break;
    case 6:
        column(810, 640, 200, 350);
        break;
    case 7:
        w[0] = {-50, R(320, 450)};
        k = 1;
        break;
    case 8:
        column(R(580, 700), 720, 360, 440);
        break;
    case 10:
        column(R(1180, 1200), 720, 360, 450);
        break;
    case 11:
        column(R(370, 430), 720, 360, 450);
        break;
    case 12:
        column(R(860, 940), 720, 360, 450);
        break;
    case 9:
        w[0] = {1400, R(360, 450)};
        k = 1;
        break;
    case 13: {
        float y = R(370, 500);
        w[0] = {-150, y};
        float x = R(360, 520);
        w[1] = {x, y};
        w[2] = {x, R(200, 230)};
        k = 3;
        break;
    }
    case 14: {
        float y = R(340, 490);
        w[0] = {1400, y};
        float x = R(920, 1000);
        w[1] = {x, y};
        w[2] = {x, R(200, 230)};
        k = 3;
        break;
    }
    case 15:
        w[0] = {430, 730};
        w[1] = {360, 550};
        w[2] = {360, R(200, 230)};
        k = 3;
        break;
    case 16: {
        w[0] = {595, 730};
        w[1] = {660, 550};
        float y = R(460, 530);
        w[2] = {660, y};
        float x = R(360, 520);
        w[3] = {x, y};
        w[4] = {x, R(200, 230)};
        k = 5;
        break;
    }
    case 17:
    case 18:
    case 20:
    case 23:
    case 24: {
        // Down, across, down: (x, top) (x, y) (x2, y) (x2, bottom).
        struct Shape {
            float top;
            int x0, x1, y0, y1, x20, x21, b0, b1;
        };
        static constexpr Shape k17{800, 1000, 1100, 360, 440, 920, 1000, 200, 230};
        static constexpr Shape k18{750, 60, 260, 570, 660, 570, 740, 200, 230};
        static constexpr Shape k20{770, 580, 710, 570, 660, 570, 740, 200, 230};
        static constexpr Shape k23{770, 380, 440, 420, 450, 250, 410, 160, 270};
        static constexpr Shape k24{770, 690, 940, 580, 610, 660, 680, 160, 270};
        // The ranges for x and x2 may meet. In shape 17 both can come out as 1000, and the
        // sideways segment then has no length.
        const Shape& s = id == 17 ? k17 : id == 18 ? k18 : id == 20 ? k20 : id == 23 ? k23 : k24;
        float x = R(s.x0, s.x1);
        w[0] = {x, s.top};
        float y = R(s.y0, s.y1);
        w[1] = {x, y};
        float x2 = R(s.x20, s.x21);
        w[2] = {x2, y};
        w[3] = {x2, R(s.b0, s.b1)};
        k = 4;
        break;
    }
    case 19: {
        float y = R(600, 670);
        w[0] = {1350, y};
        float x = R(570, 740);
        w[1] = {x, y};
        w[2] = {x, R(200, 230)};
        k = 3;
        break;
    }
    case 21:
        w[0] = {1400, R(140, 230)};
        k = 1;
        break;
    case 22:
        w[0] = {-50, R(140, 260)};
        k = 1;
        break;
    case 25: {
        float y = R(320, 410);
        w[0] = {-50, y};
        float x = R(150, 410);
        w[1] = {x, y};
        w[2] = {x, R(160, 270)};
        k = 3;
        break;
    }
    default:
        break;
    }
    startPoint = w[0];
    nowIndex = 0;
    nextIndex = 1;
    getEnd(end, k);
    // The two extra points are those of getEnd. Shape 2 sets k = 2, so its path has 4 points and
    // isArrived becomes true at index 3.
    pointCount = k + 2;
}

void MovePath::getEnd(PathEndType end, int k)
{
    // Degrees to radians. Between 30 and 150 the sine is at least 0.5, which keeps the end point
    // above the ring's centre.
    double theta = static_cast<double>(R(30, 150)) * M_PI / 180.0;
    // Slots k - 1 to k + 1 must all lie inside the array, hence both bounds on k.
    if (end < nearRing || end > farRingC || k < 1 || k + 1 >= kMaxPoints) {
        return;
    }
    double r = end == nearRing ? kNearRadius : kFarRadius;
    // The cosine is subtracted, so angles below 90 end left of the centre and larger ones right of
    // it. On the near ring 90 degrees gives (640, 130); on a far ring 30 degrees gives about (467,
    // 165).
    Vec2 e(static_cast<float>(kRingCentreX - r * std::cos(theta)),
           static_cast<float>(kRingCentreY + r * std::sin(theta)));
    // Sharing y with the point before and x with the end makes the last two segments exactly
    // horizontal and vertical, as the exact comparisons in getDirection need.
    waypoints[k] = {e.x, waypoints[k - 1].y};
    waypoints[k + 1] = e;
}

Vec2 MovePath::getPoint(int i) const
{
    // The limit is the array, not pointCount: a slot past the path's last point is returned
    // without a log line.
    if (i < 0 || i >= kMaxPoints) {
        eng::logf(eng::LogLevel::Warning, "MovePath: waypoint %d is outside the path", i);
        return {};
    }
    return waypoints[i];
}

Vec2 MovePath::getNextPoint() const
{
    return getPoint(nextIndex);
}

void MovePath::setNowPoint(int i)
{
    nowIndex = i;
    // At the last waypoint nextIndex equals pointCount, which is no point of this path, so test
    // isArrived before using the next point or the direction.
    nextIndex = i < pointCount ? i + 1 : i;
}

move_Direction MovePath::getDirection() const
{
    Vec2 a = getPoint(nowIndex);
    Vec2 b = getPoint(nextIndex);
    if (b.x == a.x) {
        return b.y > a.y ? dirUp : dirDown;
    }
    if (b.y == a.y) {
        return b.x > a.x ? dirRight : dirLeft;
    }
    // Both coordinates differ only on a slanted segment. The first one of shape 3, from (1150,
    // 375) to (1050, 510), gives dirSlantLeft although it climbs: the sign of y plays no part
    // here.
    return b.x > a.x ? dirSlantRight : dirSlantLeft;
}
