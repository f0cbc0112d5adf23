/*
 * Builds a battle's map layer from a background picture, a wave spawner and a fixed table of
 * pieces chosen by the stored map number and filtered by level. Creation runs straight through to
 * the finished map, with the spawner made before the pieces because the prop on map 3 is handed a
 * pointer to it. Battle links arrive later through SetgameLayerNode and are passed on to the
 * spawner. In level 11 one sprite is remembered while the pieces are built, so that makeMapEvent
 * can burst it and then tell the spawner that the gap is open.
 */
#include "enemies/MapLoader.h"

#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include "collision/Collider.h"
#include "collision/ColliderManager.h"
#include "data/DataManager.h"
#include "enemies/MapStuff.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using eng::Vec2;

constexpr const char* kObstaclePicture = "GameBG/ColliderBg.png";
// Used for the warning text alone; a further map also needs its own table and a case in
// LoadMapsCollider.
constexpr int kMapCount = 5;

// Level 11: the wall piece that bursts open the last path, and its animation.
constexpr int kWallBurstLevel = 11;
constexpr const char* kWallBurstSheet = "qiangdaofx.plist";
// Frames are numbered from 1 to 25; at 0.1 s each, the last path opens 2.5 s after the burst
// starts.
constexpr int kWallBurstFrames = 25;
constexpr float kWallBurstFrameTime = 0.1f;
// Replaces the wall piece's resting place of (800, 615) while the burst plays.
constexpr Vec2 kWallBurstPosition{822.78f, 596.84f};

constexpr int kPropId = 1;
constexpr int kPropZ = 158;

// The two extremes of int stand for an open range, so the level test needs no special case for
// pieces without limits.
constexpr int kAnyLevel = INT_MIN;
constexpr int kAnyLevelTo = INT_MAX;

// One piece of a map's furniture, built in the order of its map's list.
struct Piece {
    // The kind decides which fields count: an obstacle uses role, corners and z, a Frame looks its
    // picture up in the sprite-frame cache, a File loads it by path, and a Prop uses nothing but
    // the level range.
    enum Kind { Obstacle, Frame, File, Prop } kind;
    // Obstacles: role and the four corners in map coordinates.
    colliderTag role = tagMapObstacle;
    // The corners follow the outline from one to the next, never across the shape; the tables
    // contain both turning directions.
    Vec2 a{}, b{}, c{}, d{};
    // Decorations: frame or file name, place, anchor, mirroring.
    const char* picture = nullptr;
    Vec2 position{};
    Vec2 anchor{0.5f, 0.5f};
    int z = 0;
    // Both ends are inclusive: 19 to 20 means those two levels and no others.
    int fromLevel = kAnyLevel;
    int toLevel = kAnyLevelTo;
    bool mirrored = false;
    bool wallPiece = false;  // level 11's bursting wall
};

Piece obstacle(colliderTag role, Vec2 a, Vec2 b, Vec2 c, Vec2 d, int z = 0, int from = kAnyLevel,
               int to = kAnyLevelTo)
{
    // Naming the kind alone leaves the other members at their defaults, so an obstacle's picture
    // stays null; the obstacle branch of LoadMapsCollider does not read it.
    Piece p{Piece::Obstacle};
    p.role = role;
    p.a = a;
    p.b = b;
    p.c = c;
    p.d = d;
    p.z = z;
    p.fromLevel = from;
    p.toLevel = to;
    return p;
}

// Common base of the three short builders below. The anchor comes before the level range, so a
// piece with a range has to spell out its anchor here.
Piece decoration(Piece::Kind kind, const char* picture, Vec2 position, int z, Vec2 anchor = {0.5f, 0.5f},
                 int from = kAnyLevel, int to = kAnyLevelTo)
{
    Piece p{kind};
    p.picture = picture;
    p.position = position;
    p.anchor = anchor;
    p.z = z;
    p.fromLevel = from;
    p.toLevel = to;
    return p;
}

Piece frame(const char* name, Vec2 position, int z, int from = kAnyLevel, int to = kAnyLevelTo)
{
    return decoration(Piece::Frame, name, position, z, {0.5f, 0.5f}, from, to);
}

Piece anchoredFrame(const char* name, Vec2 position, Vec2 anchor, int z, int from = kAnyLevel, int to = kAnyLevelTo)
{
    return decoration(Piece::Frame, name, position, z, anchor, from, to);
}

// Takes no level range; a picture file limited to some levels, such as the car on map 2, goes
// through decoration directly.
Piece file(const char* name, Vec2 position, Vec2 anchor, int z)
{
    return decoration(Piece::File, name, position, z, anchor);
}

const std::vector<Piece>& map1()
{
    // Built on the first call and kept until the program ends, which lets LoadMapsCollider hold a
    // plain pointer to it. Of the ranged pieces, the door cover shows in levels 1 and 2 and the
    // broken piece in 5 and 6; levels 3 and 4 get neither.
    static const std::vector<Piece> pieces = {
        obstacle(tagMapObstacle, {460.75f, 640.67f}, {501.03f, 652.49f}, {540.35f, 519.1f}, {500.07f, 507.28f}),
        obstacle(tagMapObstacle, {830.83f, 637.71f}, {793.24f, 511.22f}, {753, 523.23f}, {790.58f, 649.7f}),
        obstacle(tagMapObstacle, {1039.86f, 682.99f}, {1041.25f, 568.38f}, {266.96f, 558.99f}, {265.57f, 673.61f}),
        obstacle(tagMapObstacle, {1280, 720}, {1281.01f, 634.49f}, {1096.94f, 632.24f}, {1095.93f, 717.75f}),
        frame("map1_coverMain.png", {645.43f, 595.44f}, 259),
        frame("map1_wireLeft.png", {160.34f, 281.45f}, 470),
        frame("map1_wireRight.png", {1160.47f, 371.32f}, 380),
        frame("map1_coverDoor.png", {1204.13f, 632.03f}, 250, 1, 2),
        frame("map1_coverHole.png", {1204.26f, 659.5f}, 249),
        frame("map1_coverMLeft.png", {381.32f, 632.97f}, 240),
        frame("map1_coverMRight.png", {917.09f, 632.97f}, 240),
        frame("map1_broken.png", {656.76f, 561.88f}, 0, 5, 6),
        file("GameBG/map1_light.png", {0, 720}, {0, 1}, 900),
    };
    return pieces;
}

const std::vector<Piece>& map2()
{
    // A lambda fills the list because two entries need flags that the builders cannot set; after
    // that the list is const.
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> p = {
            obstacle(tagMapObstacle, {-106.98f, -30.1f}, {-171.85f, 272.83f}, {2.5f, 310.19f}, {67.37f, 7.26f}),
            obstacle(tagMapObstacle, {0, 720}, {0, 644.59f}, {248.5f, 644.59f}, {248.5f, 720}),
            obstacle(tagMapObstacle, {559.7f, 734.19f}, {670.46f, 691.24f}, {650.42f, 639.56f}, {539.66f, 682.51f}),
            obstacle(tagMapObstacle, {649.47f, 720}, {926.47f, 719.99f}, {926.48f, 606.13f}, {649.47f, 606.15f}),
            obstacle(tagMapObstacle, {928.18f, 704.99f}, {948.51f, 782.63f}, {1262.04f, 700.52f}, {1241.75f, 622.87f}),
            obstacle(tagMapObstacle, {1248.04f, 631.16f}, {1328.19f, 635.36f}, {1345.17f, 311.7f}, {1265.02f, 307.5f}),
            obstacle(tagMapObstacle, {1183.51f, -0.8f}, {1261.17f, -21.03f}, {1342.89f, 292.6f}, {1265.23f, 312.84f}),
            obstacle(tagMapObstacle, {978.84f, 460.92f}, {978.84f, 487.92f}, {1173.9f, 487.92f}, {1173.9f, 460.92f}),
            file("GameBG/map2_light.png", {0, 0}, {0, 0}, 900),
            frame("map1_cover3.png", {1130.5f, 478.38f}, 721),
            frame("map1_board.png", {1075, 467}, 722),
            frame("map1_cover2.png", {810.45f, 650.51f}, 269),
            frame("map1_cover1.png", {800, 615}, 270, 7, 11),
            decoration(Piece::File, "GameBG/map2_car.png", {340, 246}, 650, {0.5f, 0.5f}, 9, 12),
            // Made after the car, the last piece of the map.
            obstacle(tagMapLowObstacle, {415.17f, 218.6f}, {430.52f, 317.42f}, {171.92f, 357.63f}, {156.58f, 258.81f},
                     0, 9, 12),
        };
        // Counted from zero, entry 12 is map1_cover1.png and entry 13 the car. Adding or removing
        // a piece ahead of them shifts both numbers, and the flags would land on the wrong pieces.
        p[12].wallPiece = true;
        // The car's anchor is its centre, so a scale of -1 flips it in place; with a corner anchor
        // it would swing to the other side of its position.
        p[13].mirrored = true;
        return p;
    }();
    return pieces;
}

const std::vector<Piece>& map3()
{
    // The first three obstacles carry the same z as the pictures they belong to: 465 for the
    // middle, 397 for the lower left and 406 for the lower right. The prop entry holds no data,
    // since MapStuff brings its own shape and picture.
    static const std::vector<Piece> pieces = {
        file("GameBG/map3_light.png", {0, 720}, {0, 1}, 900),
        obstacle(tagMapLowObstacle, {600.81f, 464.18f}, {856.69f, 464.18f}, {856.69f, 280.53f}, {600.81f, 280.53f}, 465),
        obstacle(tagMapObstacle, {88.04f, -20.27f}, {-38.1f, 12.62f}, {72.55f, 436.95f}, {198.69f, 404.06f}, 397),
        obstacle(tagMapObstacle, {1250.12f, 415.95f}, {1132.13f, 360.52f}, {1273.06f, 60.88f}, {1391.04f, 116.31f}, 406),
        obstacle(tagMapObstacle, {0, 720}, {0, 581.73f}, {255.14f, 581.73f}, {255.14f, 720}),
        obstacle(tagMapObstacle, {1280, 720}, {1280, 585.67f}, {832.58f, 585.67f}, {832.58f, 720}),
        Piece{Piece::Prop},
        anchoredFrame("map3_mid.png", {731.7f, 367.23f}, {0.5f, 0.5f}, 465),
        anchoredFrame("map3_leftDown.png", {0, 0}, {0, 0}, 397),
        anchoredFrame("map3_rightDown.png", {1280, 0}, {1, 0}, 406),
        anchoredFrame("map3_leftUp.png", {0, 720}, {0, 1}, 0),
        anchoredFrame("map3_RightUp.png", {1280, 720}, {1, 1}, 0),
        frame("map3_door1.png", {1102.64f, 582.79f}, 30, 13, 14),
        frame("map3_door2.png", {1005.52f, 581.27f}, 29, 13, 14),
        anchoredFrame("map3_cover.png", {1280, 720}, {1, 1}, 190, 15, 18),
    };
    return pieces;
}

const std::vector<Piece>& map4()
{
    // The cover and the top wall share the range 19 to 20 and must change together, or zombies
    // would enter through a wall or bullets stop at nothing visible.
    static const std::vector<Piece> pieces = {
        file("GameBG/map4_light.png", {0, 0}, {0, 0}, 900),
        file("GameBG/map4_shadow.png", {0, 0}, {0, 0}, 899),
        frame("map4_UL.png", {351.61f, 535.12f}, 326),
        frame("map4_UR.png", {996.38f, 486.71f}, 381),
        frame("map4_R.png", {1256.77f, 522.03f}, 198),
        anchoredFrame("map_DR.png", {1280, 0}, {1, 0}, 642),
        anchoredFrame("map4_DL.png", {0, 0}, {0, 0}, 632),
        frame("map4_UP.png", {773.1f, 702.94f}, 17),
        frame("map4_paizi.png", {650.73f, 502.15f}, 898),
        // In levels 21 to 24 zombies come in over the top edge: no top wall, no cover.
        frame("map4_cover.png", {626.93f, 692.84f}, 18, 19, 20),
        obstacle(tagMapObstacle, {-34.7f, 16.7f}, {60.22f, -14.79f}, {133.8f, 206.98f}, {38.89f, 238.47f}),
        obstacle(tagMapObstacle, {965.76f, 146.57f}, {981.87f, -12.83f}, {1316.83f, 21.25f}, {1300.71f, 180.65f}),
        obstacle(tagMapObstacle, {468.41f, 585.02f}, {462.95f, 385.41f}, {240.68f, 391.33f}, {246.14f, 590.93f}),
        obstacle(tagMapObstacle, {827.78f, 603.93f}, {819.02f, 371.03f}, {1081.5f, 361.3f}, {1090.26f, 594.19f}),
        obstacle(tagMapLowObstacle, {624.68f, 445.41f}, {888.94f, 443.28f}, {888.57f, 399.13f}, {624.31f, 401.26f}),
        obstacle(tagMapLowObstacle, {1305.77f, 610}, {1239.3f, 584.85f}, {1280.18f, 476.73f}, {1346.64f, 501.88f}),
        obstacle(tagMapObstacle, {1180.25f, 727.99f}, {325.26f, 716.75f}, {325.59f, 696.1f}, {1180.58f, 707.35f}, 0, 19,
                 20),
    };
    return pieces;
}

const std::vector<Piece>& map5()
{
    // The whole wall ends at level 26 and the broken one starts at 27, so the two pictures never
    // show together. The obstacle along the left edge, x 0 to 55, has no range and stands in both
    // cases.
    static const std::vector<Piece> pieces = {
        frame("map5_desk1.png", {536.09f, 397.43f}, 371),
        frame("map5_desk2.png", {775.09f, 343}, 29),
        frame("map5_wall.png", {54.75f, 428.08f}, 720, 25, 26),
        frame("map5_wallbroken.png", {55.2f, 301.3f}, 800, 27, 30),
        obstacle(tagMapLowObstacle, {449.84f, 419.42f}, {610.47f, 468}, {639.42f, 372.28f}, {478.79f, 323.7f}),
        obstacle(tagMapLowObstacle, {685.65f, 409.73f}, {844.85f, 356.63f}, {874.05f, 444.23f}, {714.86f, 497.33f}),
        obstacle(tagMapObstacle, {55, 720}, {0, 720}, {0, 0}, {55, 0}),
        obstacle(tagMapObstacle, {15.43f, 635.84f}, {100.32f, 768.96f}, {314.63f, 632.33f}, {229.75f, 499.21f}),
        obstacle(tagMapObstacle, {486.67f, 639.79f}, {457.72f, 735.51f}, {618.35f, 784.09f}, {647.3f, 688.38f}),
        obstacle(tagMapObstacle, {1280, 720}, {1218, 720}, {1218, 0}, {1280, 0}),
        obstacle(tagMapObstacle, {1232.86f, 539.45f}, {1140.53f, 540.76f}, {1135.9f, 212.38f}, {1228.2f, 209.66f}),
    };
    return pieces;
}

}  // namespace

eng::RefPtr<MapLoader> MapLoader::createWithLevel(int level)
{
    eng::RefPtr<MapLoader> map(new MapLoader());
    if (!map->InitMapWithLevel(level)) {
        return nullptr;
    }
    return map;
}

bool MapLoader::init()
{
    return eng::Layer::init();
}

bool MapLoader::InitMapWithLevel(int newLevel)
{
    if (!init()) {
        return false;
    }
    // Must be set before LoadMaps, which passes it to the spawner and tests the pieces' ranges
    // against it.
    level = newLevel;
    LoadMaps();
    return true;
}

void MapLoader::LoadMaps()
{
    // The map number comes from the saved progress and is not worked out from the level; the two
    // have to agree, or level ranges in the chosen table match nothing.
    const int map = DataManager::getInstance().GetIntValue("Map");
    char background[32];
    std::snprintf(background, sizeof background, "GameBG/Bg%d.jpg", map);
    LoadBgMap(background);

    eng::RefPtr<EnemyCreator> spawner = EnemyCreator::createWithLevel(level);
    // A plain pointer is enough because the spawner is added as a child on the next line. It has
    // to be set before LoadMapsCollider runs, where the prop takes a copy.
    creator = spawner.get();
    addChild(spawner.get(), kCreatorZ);

    LoadMapsCollider();
}

void MapLoader::LoadBgMap(const std::string& picture)
{
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create(picture);
    // A missing picture costs the background alone; the spawner and furniture are still built.
    if (!background) {
        return;
    }
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background.get(), kBackgroundZ);
}

void MapLoader::LoadMapsCollider()
{
    const int map = DataManager::getInstance().GetIntValue("Map");
    const std::vector<Piece>* pieces = nullptr;
    switch (map) {
    case 1:
        pieces = &map1();
        break;
    case 2:
        pieces = &map2();
        break;
    case 3:
        pieces = &map3();
        break;
    case 4:
        pieces = &map4();
        break;
    case 5:
        pieces = &map5();
        break;
    default:
        ENG_LOGW("MapLoader: map %d has no layout (maps are 1 to %d)", map, kMapCount);
        // The map keeps its background and spawner but gets no sheet, obstacles or decorations.
        return;
    }
    char sheet[32];
    // The switch has let through 1 to 5 only, so the name has 24 characters and fits the buffer.
    std::snprintf(sheet, sizeof sheet, "GameBG/Level%dStuff.plist", map);
    // Has to come before the loop, where Frame pieces are found by name in the cache.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);

    for (const Piece& piece : *pieces) {
        // On map 2, level 11 keeps both the wall piece (7 to 11) and the car (9 to 12), while
        // level 12 drops the wall piece and keeps the car.
        if (level < piece.fromLevel || level > piece.toLevel) {
            continue;
        }
        switch (piece.kind) {
        case Piece::Obstacle: {
            eng::RefPtr<Collider> wall =
                Collider::createWithPoint(kObstaclePicture, piece.a, piece.b, piece.c, piece.d, piece.role, false);
            if (!wall) {
                // Inside the switch this continues the loop, so a piece that cannot be made is
                // skipped and the rest still follow.
                continue;
            }
            // The corners are in map coordinates; a zero anchor and position keep the collider's
            // own space equal to the map's.
            wall->setAnchorPoint({0, 0});
            wall->setPosition(0, 0);
            addChild(wall.get(), piece.z);
            // Being a child puts the wall in the scene, while collision goes through the manager,
            // so both steps are needed.
            ColliderManager::getInstance()->addCollider(wall.get());
            break;
        }
        case Piece::Frame:
        case Piece::File: {
            eng::RefPtr<eng::Sprite> sprite = piece.kind == Piece::Frame
                                                  ? eng::Sprite::createWithSpriteFrameName(piece.picture)
                                                  : eng::Sprite::create(piece.picture);
            if (!sprite) {
                continue;
            }
            sprite->setAnchorPoint(piece.anchor);
            sprite->setPosition(piece.position);
            if (piece.mirrored) {
                sprite->setScaleX(-1);
            }
            addChild(sprite.get(), piece.z);
            // In levels 7 to 10 the same piece is ordinary furniture and eventSprite stays null.
            if (piece.wallPiece && level == kWallBurstLevel) {
                eventSprite = sprite.get();
            }
            break;
        }
        case Piece::Prop: {
            eng::RefPtr<MapStuff> prop = MapStuff::createWithInfo(kPropId);
            if (!prop) {
                continue;
            }
            // Lets the prop close the last two paths once it has exploded.
            prop->SetCreator(creator);
            addChild(prop.get(), kPropZ);
            break;
        }
        }
    }
}

void MapLoader::SetgameLayerNode(GameLayer* layer, SpawnerBattleLink link)
{
    gameLayer = layer;
    if (creator != nullptr) {
        // The link is taken by value and moved on, which avoids copying its std::function.
        creator->setGameLayerNode(layer, std::move(link));
    }
}

void MapLoader::makeMapEvent()
{
    if (level != kWallBurstLevel || eventStarted) {
        return;
    }
    // Set before the animation starts, so a second call during the 2.5 s cannot start another
    // burst on the same sprite.
    eventStarted = true;
    auto& cache = eng::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(kWallBurstSheet);
    eng::RefVector<eng::SpriteFrame> frames;
    for (int n = 1; n <= kWallBurstFrames; ++n) {
        char name[32];
        // The number is not padded: 7 gives qiangdaofx007.png and 25 gives qiangdaofx0025.png, and
        // the sheet's frame names have to follow this.
        std::snprintf(name, sizeof name, "qiangdaofx00%d.png", n);
        frames.push_back(eng::RefPtr<eng::SpriteFrame>(cache.getSpriteFrameByName(name)));
    }
    eng::RefPtr<eng::Animation> burst = eng::Animation::createWithSpriteFrames(frames, kWallBurstFrameTime);

    if (eventSprite == nullptr) {
        // Nothing to animate: the gap opens at once.
        if (creator != nullptr) {
            creator->setMapEventDone(true);
        }
        return;
    }
    eventSprite->setPosition(kWallBurstPosition);
    eng::Sprite* wall = eventSprite;
    // The member is cleared before the sprite is removed, so getEventSprite never hands out a
    // removed node. The spawner hears of the gap last, when the wall is gone.
    eventSprite->runAction(eng::Sequence::create(eng::Animate::create(burst.get()), eng::CallFunc::create([this, wall] {
                                                     if (eventSprite == wall) {
                                                         eventSprite = nullptr;
                                                     }
                                                     wall->removeFromParentAndCleanup(true);
                                                     if (creator != nullptr) {
                                                         creator->setMapEventDone(true);
                                                     }
                                                 }))
                               .get());
}
