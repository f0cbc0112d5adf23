#pragma once

#include "collision/Collider.h"
#include "enemies/SpawnerLink.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"


// A destructible prop on the battlefield; the game has one, prop 1, the explosives beside the
// lift on map 3. It stops bullets like a wall but has hit points: bullets and the fire and
// bombardment skills wear it down, and at zero it explodes, leaves the broken lift behind and
// closes the spawner's last two paths. It stays registered after it has gone, so its box keeps
// stopping bullets at the broken lift.
class MapStuff : public Collider {
public:
    static constexpr int kPropHp = 70;

    MapStuff() = default;

    // Null only when the sprite cannot be initialised.
    static eng::RefPtr<MapStuff> createWithInfo(int id);
    // Prop 1 becomes a registered obstacle with its picture; any other id gives a plain empty
    // sprite that is not registered.
    bool initWithInfo(int id);
    // The spawner whose paths the explosion closes; not owned.
    void SetCreator(SpawnerLink* spawner) { creator = spawner; }

    void OnColliderEnter(Collider* other) override;
    // Takes damage: a red flash, or the explosion at zero (once).
    void beAttack(int damage);
    // The explosion; at its end the prop leaves the map and the last paths close.
    void PlayDead();

    int getHp() const { return hp; }
    int getPropId() const { return propId; }
    bool isDestroyed() const { return destroyed; }
    eng::Sprite* getPropSprite() const { return propSprite; }
    SpawnerLink* getCreator() const { return creator; }

protected:
    ~MapStuff() override = default;

private:
    eng::Sprite* propSprite = nullptr;  // a child
    int hp = 0;
    int propId = 0;
    SpawnerLink* creator = nullptr;  // not owned
    bool destroyed = false;
};
