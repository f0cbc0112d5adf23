#pragma once

#include <string>

#include "enemies/EnemyCreator.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class GameLayer;

// The map layer of a battle: the map's background, the wave spawner, and the map's furniture -
// obstacles that stop bullets, decorations at z orders that hide the zombies walking behind
// them, light overlays and, on map 3, the destructible prop. Every zombie, splash and the
// victory picture live on it too. The map (1 to 5) is the progress value "Map"; the level
// (1 to 30) is passed in and picks the level-dependent pieces.
class MapLoader : public eng::Layer, public MapEventHost {
public:
    static constexpr int kBackgroundZ = -2;
    static constexpr int kCreatorZ = 100;

    MapLoader() = default;

    // Null only when the layer cannot be initialised.
    static eng::RefPtr<MapLoader> createWithLevel(int level);
    // Initialises the layer, then builds the map for level.
    bool InitMapWithLevel(int level);
    bool init() override;

    // Background, spawner, then the furniture of the current map.
    void LoadMaps();
    // The background picture file at the origin, anchor (0, 0), z -2.
    void LoadBgMap(const std::string& picture);
    // Obstacles (registered as colliders), decorations and props of the current map.
    void LoadMapsCollider();

    // Links the battle layer (a plain pointer, not owned) and what the spawner needs of the
    // battle; the battle layer calls it right after adding the map.
    void SetgameLayerNode(GameLayer* layer, SpawnerBattleLink link = {});
    // Level 11: the wall piece bursts (2.5 s), then the spawner may use the last path. Once per
    // battle; nothing in any other level.
    void makeMapEvent() override;

    EnemyCreator* getCreator() const { return creator; }
    int getLevel() const { return level; }
    // Level 11's wall piece while it stands; null otherwise.
    eng::Sprite* getEventSprite() const { return eventSprite; }
    GameLayer* getGameLayer() const { return gameLayer; }

protected:
    ~MapLoader() override = default;

private:
    EnemyCreator* creator = nullptr;  // a child
    int level = 0;
    eng::Sprite* eventSprite = nullptr;  // a child while it stands
    bool eventStarted = false;
    GameLayer* gameLayer = nullptr;  // not owned
};
