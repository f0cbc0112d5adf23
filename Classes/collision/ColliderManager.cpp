/*
 * Sweeps every collider against every trigger in update and tells both sides when contact begins,
 * lasts or ends. The two lists and the touching matrix, one row per collider and one column per
 * trigger, are edited together, and each edit raises listsVersion. For each pair, update fetches
 * two cached shapes through shapeOf; revalidate compares them with the live objects and their
 * parent chains, and capture refills those that differ. touchesNow then computes rectangles and
 * boxes only as far as the answer needs them. As handlers may change the lists or the scene,
 * update starts a new epoch when either has moved on.
 */
#include "collision/ColliderManager.h"

#include <algorithm>
#include <cstring>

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
    // update indexes touching[i][j] without a range check, so the new row needs one zero per
    // registered trigger: with 3 triggers it is {0, 0, 0}.
    touching.emplace_back(triggers.size(), 0);
    ++listsVersion;
}

void ColliderManager::addTrigger(Collider* t)
{
    if (!t || colliders.empty()) {
        return;
    }
    triggers.emplace_back(t);
    // Every row grows by one column, which keeps its length equal to triggers.size().
    for (auto& row : touching) {
        row.push_back(0);
    }
    ++listsVersion;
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
    // Later rows move up exactly as the later colliders did, so each stored state stays with its
    // pair.
    touching.erase(touching.begin() + static_cast<std::ptrdiff_t>(index));
    ++listsVersion;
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
    // Columns shift as the triggers did: removing trigger 1 of 3 turns a row {1, 0, 1} into {1,
    // 1}.
    for (auto& row : touching) {
        row.erase(row.begin() + index);
    }
    ++listsVersion;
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
    ++listsVersion;
    // Shape caches hold indexes into chains, so they must be emptied together with it; a leftover
    // entry would index past the end of the cleared vector.
    colliderShapes.clear();
    triggerShapes.clear();
    chains.clear();
    // The reference taken in getInstance keeps the manager alive when its parent lets go. The
    // swapped-out lists are released after this, as the function returns.
    removeFromParentAndCleanup(true);
}

// The argument order matters: the obstacle tags are looked for on c only, and the skill tag on t
// only.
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
    // Each call looks along the edges of one box only, so a gap that shows only along the other
    // box's edges needs the second call.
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

namespace {

// A false mismatch, such as 0.0 against -0.0, costs only a needless recapture, while a NaN with
// the same bits still counts as unchanged.
bool sameTransform(const eng::AffineTransform& x, const eng::AffineTransform& y)
{
    // Bitwise: equal bits in give equal bits out.
    return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

// Records the ancestors from parent upwards with their local transforms. Eight fit; a ninth makes
// the chain uncacheable, and shapes below it are then worked out afresh for each pair. A null
// parent gives depth 0, which is cacheable.
void ColliderManager::ParentChain::capture()
{
    depth = 0;
    cacheable = true;
    for (const eng::Node* p = parent; p; p = p->getParent()) {
        if (depth == kMaxDepth) {
            cacheable = false;
            break;
        }
        ancestors[depth] = p;
        locals[depth] = p->getNodeToParentTransform();
        ++depth;
    }
}

bool ColliderManager::ParentChain::unchanged() const
{
    if (!cacheable) {
        return false;
    }
    const eng::Node* p = parent;
    for (int k = 0; k < depth; ++k, p = p->getParent()) {
        // The address is compared before the transform is read, so a chain that has become shorter
        // ends here at a null p without dereferencing it.
        if (p != ancestors[k] || !sameTransform(locals[k], p->getNodeToParentTransform())) {
            return false;
        }
    }
    // A node left over means the topmost recorded ancestor has since been given a parent.
    return p == nullptr;
}

// Children of one parent share an entry, and checkedEpoch limits the walk to once per epoch
// however many of them ask. parent must be null or a living node, because the check climbs from
// it. Entries stay in place until the next clear, so indexes kept in shape caches remain valid.
size_t ColliderManager::chainOf(const eng::Node* parent)
{
    size_t index = 0;
    while (index < chains.size() && chains[index].parent != parent) {
        ++index;
    }
    if (index == chains.size()) {
        chains.emplace_back();
        chains.back().parent = parent;
        chains.back().capture();
        chains.back().checkedEpoch = epoch;
        return index;
    }
    ParentChain& chain = chains[index];
    if (chain.checkedEpoch != epoch) {
        if (!chain.unchanged()) {
            chain.capture();
            // Siblings compare this number with the one they stored, so each of them notices the
            // change even though only the first one to ask walked the chain.
            ++chain.version;
        }
        chain.checkedEpoch = epoch;
    }
    return index;
}

// Stores the inputs that stillMatches compares later. The rectangle and box are only marked absent
// and get computed when a pair first asks for them.
void ColliderManager::capture(ShapeCache& s, Collider* c)
{
    s.node = c;
    s.hasRect = false;
    s.hasBox = false;
    s.shapeKey = c->getShapeKey();
    s.tag = c->getColliderTag();
    s.usesPoints = c->isPointCollider();
    s.local = c->getNodeToParentTransform();
    s.size = c->getContentSize();
    s.anchor = c->getAnchorPoint();
    s.chain = chainOf(c->getParent());
    s.chainVersion = chains[s.chain].version;
    s.valid = chains[s.chain].cacheable;
}

bool ColliderManager::stillMatches(const ShapeCache& s, const Collider* c)
{
    // s.node may point to an object that is gone; its address is compared but never followed.
    if (!s.valid || s.node != c || s.shapeKey != c->getShapeKey() ||
        !sameTransform(s.local, c->getNodeToParentTransform()) || !(s.size == c->getContentSize()) ||
        !(s.anchor == c->getAnchorPoint())) {
        return false;
    }
    const ParentChain& chain = chains[s.chain];
    // This test comes before chainOf because the recorded parent may no longer exist; once it
    // equals the collider's current parent, climbing from it is possible.
    if (chain.parent != c->getParent()) {
        return false;
    }
    if (chain.checkedEpoch != epoch) {
        chainOf(chain.parent);
    }
    return chains[s.chain].version == s.chainVersion && chains[s.chain].cacheable;
}

ColliderManager::ShapeCache& ColliderManager::revalidate(std::vector<ShapeCache>& cache, size_t index, Collider* c)
{
    if (index >= cache.size()) {
        // Doubling gives sizes 1, 2, 4 for indexes 0, 1, 2. Growth invalidates references into
        // this cache, which works because update holds just one reference into each of the two
        // caches at a time.
        cache.resize(std::max(index + 1, cache.size() * 2));
    }
    ShapeCache& s = cache[index];
    if (!stillMatches(s, c)) {
        capture(s, c);
    }
    s.epoch = epoch;
    return s;
}

const eng::Rect& ColliderManager::rectOf(ShapeCache& s, Collider* c)
{
    if (!s.hasRect) {
        s.rect = c->getRect();
        // Under an uncacheable chain valid is false, so the flag stays off and the next call
        // computes the rectangle again. boxOf follows the same rule.
        s.hasRect = s.valid;
    }
    return s.rect;
}

const OrientedBoundingBox& ColliderManager::boxOf(ShapeCache& s, Collider* c)
{
    if (!s.hasBox) {
        s.box = c->refreshOBB();
        s.hasBox = s.valid;
    }
    return s.box;
}

// isRectCollider and then isOBBCollider, on the sweep's shapes.
bool ColliderManager::touchesNow(Collider* c, ShapeCache& cs, Collider* t, ShapeCache& ts)
{
    bool coarseSkipped = cs.tag == tagMapObstacle || cs.tag == tagMapLowObstacle || ts.tag == tagSkill;
    if (!coarseSkipped && !rectOf(cs, c).intersectsRect(rectOf(ts, t))) {
        return false;
    }
    // Two shapes without points are settled by the coarse test, so boxes are built only when at
    // least one side uses points.
    if (!cs.usesPoints && !ts.usesPoints) {
        return true;
    }
    const OrientedBoundingBox& a = boxOf(cs, c);
    const OrientedBoundingBox& b = boxOf(ts, t);
    return a.IsOverlapsTo(b) && b.IsOverlapsTo(a);
}

// Raising the number outdates every cached shape and chain at once without visiting them, since
// their stored epochs no longer match.
void ColliderManager::beginEpoch()
{
    ++epoch;
    epochGeometry = eng::Node::getGeometryStamp();
    epochLists = listsVersion;
}

void ColliderManager::update(float /*dt*/)
{
    // Anything may have moved since the last frame.
    beginEpoch();
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = 0; j < triggers.size(); ++j) {
            Collider* c = colliders[i].get();
            Collider* t = triggers[j].get();
            bool now = touchesNow(c, shapeOf(colliderShapes, i, c), t, shapeOf(triggerShapes, j, t));
            // A handler that edits the lists can invalidate this reference, so the new state is
            // written before the first notification and not touched after it.
            int32_t& state = touching[i][j];
            Event event;
            if (now) {
                // Frames that are apart, touching, touching, apart give nothing, Enter, Stay,
                // Exit, while state goes 0, 1, 1, 0.
                event = state == 1 ? Event::Stay : Event::Enter;
                state = 1;
            } else if (state == 1) {
                state = 0;
                event = Event::Exit;
            } else {
                continue;
            }
            {
                // c and t are raw pointers, and a handler may drop the last other reference to
                // either. They are not used after this block; the lists are read again instead.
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
            // Handlers may have moved, resized or re-parented anything, or changed the lists; the
            // shapes worked out in this epoch hold until one of them does.
            if (eng::Node::getGeometryStamp() != epochGeometry || listsVersion != epochLists) {
                beginEpoch();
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

// Colours come from the states the last sweep left, so drawing runs no collision tests of its own.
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
        // row[j] is in range because every row is as long as the trigger list.
        bool hit = std::any_of(touching.begin(), touching.end(), [j](const auto& row) { return row[j] == 1; });
        outlineOf(triggers[j].get(), hit ? kTouchingColour : kTriggerColour);
    }
}
