#include "collision/ColliderManager.h"

#include <algorithm>

#include "engine/render/Renderer.h"

ColliderManager* ColliderManager::_instance = nullptr;

ColliderManager* ColliderManager::getInstance()
{
    if (!_instance) {
        _instance = new ColliderManager();
        // Owned by itself for the whole run; a parent adds its own reference while attached.
        _instance->retain();
        _instance->clearColliderManager();
        _instance->init();
    }
    return _instance;
}

void ColliderManager::addCollider(Collider* c)
{
    if (!c) {
        return;
    }
    colliders.emplace_back(c);
    touching.emplace_back(triggers.size(), 0);
}

void ColliderManager::addTrigger(Collider* t)
{
    if (!t || colliders.empty()) {
        return;
    }
    triggers.emplace_back(t);
    for (auto& row : touching) {
        row.push_back(0);
    }
}

void ColliderManager::delCollider(Collider* c)
{
    auto it = std::find_if(colliders.begin(), colliders.end(), [c](const auto& p) { return p.get() == c; });
    if (it == colliders.end()) {
        return;
    }
    size_t index = static_cast<size_t>(it - colliders.begin());
    // Keep the object alive until the bookkeeping is done: the vector may hold the last reference.
    eng::RefPtr<Collider> keep = *it;
    colliders.erase(it);
    touching.erase(touching.begin() + static_cast<std::ptrdiff_t>(index));
}

void ColliderManager::delTrigger(Collider* t)
{
    auto it = std::find_if(triggers.begin(), triggers.end(), [t](const auto& p) { return p.get() == t; });
    if (it == triggers.end()) {
        return;
    }
    auto index = static_cast<std::ptrdiff_t>(it - triggers.begin());
    eng::RefPtr<Collider> keep = *it;
    triggers.erase(it);
    for (auto& row : touching) {
        row.erase(row.begin() + index);
    }
}

void ColliderManager::clearColliderManager()
{
    // Move the lists out first: releasing an object may run its destructor, which must see a
    // consistent (empty) manager.
    eng::RefVector<Collider> oldColliders;
    eng::RefVector<Collider> oldTriggers;
    oldColliders.swap(colliders);
    oldTriggers.swap(triggers);
    touching.clear();
    removeFromParentAndCleanup(true);
}

bool ColliderManager::isRectCollider(Collider* c, Collider* t)
{
    colliderTag ct = c->getColliderTag();
    if (ct == tagMapObstacle || ct == tagMapLowObstacle || t->getColliderTag() == tagSkill) {
        return true;
    }
    return c->getRect().intersectsRect(t->getRect());
}

bool ColliderManager::isOBBCollider(Collider* c, Collider* t)
{
    if (!c->isPointCollider() && !t->isPointCollider()) {
        return true;
    }
    // Both directions test the same two boxes: nothing can move between them.
    const OrientedBoundingBox& a = c->refreshOBB();
    const OrientedBoundingBox& b = t->refreshOBB();
    return a.IsOverlapsTo(b) && b.IsOverlapsTo(a);
}

void ColliderManager::notify(Collider* target, Collider* other, Event event)
{
    switch (event) {
    case Event::Enter:
        target->OnColliderEnter(other);
        break;
    case Event::Stay:
        target->OnColliderStay(other);
        break;
    case Event::Exit:
        target->OnColliderExit(other);
        break;
    }
}

void ColliderManager::update(float /*dt*/)
{
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = 0; j < triggers.size(); ++j) {
            Collider* c = colliders[i].get();
            Collider* t = triggers[j].get();
            bool now = isRectCollider(c, t) && isOBBCollider(c, t);
            int32_t& state = touching[i][j];
            Event event;
            if (now) {
                event = state == 1 ? Event::Stay : Event::Enter;
                state = 1;
            } else if (state == 1) {
                state = 0;
                event = Event::Exit;
            } else {
                continue;
            }
            {
                eng::RefPtr<Collider> holdC(c);
                eng::RefPtr<Collider> holdT(t);
                notify(c, t, event);
            }
            // The collider's handler may have changed the lists: whatever stands at (i, j) now
            // gets the second notification, and nothing does when a position has gone.
            if (i < colliders.size() && j < triggers.size()) {
                eng::RefPtr<Collider> holdC = colliders[i];
                eng::RefPtr<Collider> holdT = triggers[j];
                notify(holdT.get(), holdC.get(), event);
            }
        }
    }
}

int ColliderManager::getTouchState(size_t collider, size_t trigger) const
{
    if (collider >= touching.size() || trigger >= touching[collider].size()) {
        return 0;
    }
    return touching[collider][trigger];
}

void ColliderManager::draw(eng::Renderer& renderer, const eng::AffineTransform& /*world*/)
{
    if (!debugDraw) {
        return;
    }
    constexpr eng::Color4B kColliderColour{0, 255, 0, 255};
    constexpr eng::Color4B kTriggerColour{255, 230, 0, 255};
    constexpr eng::Color4B kTouchingColour{255, 40, 40, 255};
    auto outlineOf = [&](Collider* node, eng::Color4B colour) {
        OrientedBoundingBox box;
        node->buildOBB(box);
        outline.assign(std::begin(box.corners), std::end(box.corners));
        renderer.drawPolygonOutline(outline, colour);
    };
    for (size_t i = 0; i < colliders.size(); ++i) {
        bool hit = std::find(touching[i].begin(), touching[i].end(), 1) != touching[i].end();
        outlineOf(colliders[i].get(), hit ? kTouchingColour : kColliderColour);
    }
    for (size_t j = 0; j < triggers.size(); ++j) {
        bool hit = std::any_of(touching.begin(), touching.end(), [j](const auto& row) { return row[j] == 1; });
        outlineOf(triggers[j].get(), hit ? kTouchingColour : kTriggerColour);
    }
}
