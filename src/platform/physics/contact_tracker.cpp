/*
 * Turns what Bullet found in a physics step into trigger and contact events by comparing this
 * step's pairs with those remembered from the last. Both scans fill the shared `current_`, swap it
 * into `triggerPairs_` or `contactPairs_` and clear it, so one scan must finish before the other
 * starts. Trigger pairs are keyed by Collider pointers, contact pairs by the BodyState or
 * ColliderState behind each Bullet object, and the forget methods must be given pointers of the
 * matching kind.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <unordered_map>

#include "platform/physics/body_state.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_state.h"
#include "platform/physics/convex_overlap.h"

namespace platform {

namespace {

// A new contact needs its surfaces this close; an existing one lasts while Bullet keeps any point.
constexpr btScalar kTouchDistance = 0.01f;

PhysicsEvents::Side sideOf(Collider* c) {
    return {c, ColliderState::of(*c).body};
}

// Full contact test between two objects for meshes; reports which compound children of `other` touch.
struct PairProbe : btCollisionWorld::ContactResultCallback {
    explicit PairProbe(const btCollisionObject* self) : self(self) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        // A positive distance means the surfaces are still apart, which is no overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the child index is taken from
        // the side that is not `self`.
        const int index = w0->getCollisionObject() == self ? index1 : index0;
        if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<int> indices;
};

// Everything one trigger overlaps, each collider once, in the order the colliders' objects entered the world
// (a body's colliders in their order on it).
void overlapsOf(btCollisionWorld& world, TriggerBroadphase& broadphase, const ColliderState& self,
                std::vector<const btCollisionObject*>& candidates, std::vector<Collider*>& out) {
    btCollisionObject* own = self.object.get();
    const btCollisionShape* ownShape = own->getCollisionShape();
    const btTransform& ownPose = own->getWorldTransform();
    btVector3 lo, hi;
    ownShape->getAabb(ownPose, lo, hi);
    candidates.clear();
    // The broadphase only narrows the search to what is near the trigger's box; each candidate
    // still has to pass a shape test below.
    broadphase.near(*own, lo, hi, candidates);
    const bool ownConvex = ownShape->isConvex();
    auto add = [&](Collider* c) {
        // Several children or points can lead to the same collider, and `childAt` may give null;
        // both are dropped here.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (const btCollisionObject* object : candidates) {
        if (object == own) continue;
        // A pair needs a body on at least one side, and colliders of one body never meet.
        const BodyState* body = BodyState::of(object);
        const ColliderState* other = ColliderState::of(object);
        // For two objects without a body both pointers are null and so equal: a static trigger
        // never pairs with a static wall. A body is skipped when it is the trigger's own or has no
        // colliders.
        if (body ? (body->owner == self.body || body->children.empty())
                 : (!other || other->body == self.body))
            continue;
        const btCollisionShape* shape = object->getCollisionShape();
        bool needsFullTest = !ownConvex;
        if (!needsFullTest && other) {
            if (!shape->isConvex()) {
                needsFullTest = true;
            } else if (convexOverlap(static_cast<const btConvexShape*>(ownShape), ownPose,
                                     static_cast<const btConvexShape*>(shape), object->getWorldTransform())) {
                add(other->collider);
            }
        }
        if (!needsFullTest && body) {
            const btCompoundShape& compound = *body->compound;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound.getChildShape(i);
                if (!child->isConvex()) {
                    // One mesh child sends the whole body to the full test. Children already added
                    // by then may be found again, but `add` keeps each once.
                    needsFullTest = true;
                    break;
                }
                if (convexOverlap(static_cast<const btConvexShape*>(ownShape), ownPose,
                                  static_cast<const btConvexShape*>(child),
                                  object->getWorldTransform() * compound.getChildTransform(i))) {
                    add(body->childAt(i));
                }
            }
        }
        if (!needsFullTest) continue;
        PairProbe probe(own);
        world.contactPairTest(own, const_cast<btCollisionObject*>(object), probe);
        // The index picks a collider only on a body; a collider's own object has just one,
        // whatever the index says.
        for (int index : probe.indices) add(body ? body->childAt(index) : other->collider);
    }
}

struct SideKey {
    const void* key = nullptr;
    const BodyState* body = nullptr;
    const ColliderState* collider = nullptr;
};

// A body's colliders share the body's key, so a body touching another object counts as one pair
// however many of its colliders touch. Objects that are neither a body's nor a collider's get a
// null key.
SideKey keyOf(const btCollisionObject* object) {
    if (const BodyState* b = BodyState::of(object)) return {b, b, nullptr};
    if (const ColliderState* c = ColliderState::of(object)) return {c, nullptr, c};
    return {};
}

Collider* colliderOfPoint(const SideKey& side, int childIndex) {
    return side.body ? side.body->childAt(childIndex) : side.collider->collider;
}

}  // namespace

void ContactTracker::scanTriggers(btCollisionWorld& world, TriggerBroadphase& broadphase,
                                  const std::vector<Collider*>& triggers, PhysicsEvents& events) {
    current_.clear();
    std::vector<Collider*> found;
    for (Collider* t : triggers) {
        ColliderState& s = ColliderState::of(*t);
        // Without its own collision object a trigger has no shape to test, and it finds no pairs
        // in this step.
        if (!s.object) continue;
        found.clear();
        overlapsOf(world, broadphase, s, candidates_, found);
        for (Collider* other : found) current_.insert(t, other);
    }
    auto side = [](const void* c) { return sideOf(static_cast<Collider*>(const_cast<void*>(c))); };
    // Exits are found first, while `triggerPairs_` still holds the last step. With A and B inside
    // before and B and C now, A gets an exit, then B a stay and C an enter.
    for (const auto& [a, b] : triggerPairs_.ordered()) {
        if (!current_.contains(a, b)) events.trigger(PhysicsEvents::Phase::Exit, side(a), side(b));
    }
    for (const auto& [a, b] : current_.ordered()) {
        const auto phase =
            triggerPairs_.contains(a, b) ? PhysicsEvents::Phase::Stay : PhysicsEvents::Phase::Enter;
        events.trigger(phase, side(a), side(b));
    }
    triggerPairs_.swap(current_);
    current_.clear();
}

void ContactTracker::scanContacts(btCollisionDispatcher& dispatcher, PhysicsEvents& events) {
    // Gathers the points of all manifolds between the same two sides, so that a pair gives one
    // event at most.
    struct Pending {
        SideKey a;
        SideKey b;
        bool touching = false;
        std::vector<ContactPoint> points;
    };
    std::vector<Pending> pending;
    std::unordered_map<const void*, std::vector<std::size_t>> byFirstKey;
    // Entries are filed under their first key alone, so both keys are looked up and either order
    // matches. The returned pointer is good only until `pending` grows.
    auto find = [&](const void* x, const void* y) -> Pending* {
        for (const void* k : {x, y}) {
            auto it = byFirstKey.find(k);
            if (it == byFirstKey.end()) continue;
            for (std::size_t i : it->second) {
                const Pending& p = pending[i];
                if ((p.a.key == x && p.b.key == y) || (p.a.key == y && p.b.key == x)) return &pending[i];
            }
        }
        return nullptr;
    };

    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const SideKey k0 = keyOf(m->getBody0());
        const SideKey k1 = keyOf(m->getBody1());
        if (!k0.key || !k1.key) continue;
        Pending* p = find(k0.key, k1.key);
        if (!p) {
            byFirstKey[k0.key].push_back(pending.size());
            pending.push_back({k0, k1, false, {}});
            p = &pending.back();
        }
        // If the entry was stored as car and wall and this manifold lists the wall first, its
        // normal is negated and its colliders swapped, so that every point is seen from side `a`.
        const bool flipped = p->a.key != k0.key;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = colliderOfPoint(k0, pt.m_index0);
            Collider* c1 = colliderOfPoint(k1, pt.m_index1);
            if (!c0 || !c1) continue;
            // One point this close is enough to begin a contact, but farther points are still
            // collected, since they keep a known pair alive.
            if (pt.getDistance() <= kTouchDistance) p->touching = true;
            const Vec3 at = bullet::toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 normal = bullet::toVec3(pt.m_normalWorldOnB);
            if (flipped) {
                p->points.push_back({at, -normal, c1, c0, pt.getDistance()});
            } else {
                p->points.push_back({at, normal, c0, c1, pt.getDistance()});
            }
        }
    }

    current_.clear();
    for (Pending& p : pending) {
        if (p.points.empty()) continue;
        const bool known = contactPairs_.contains(p.a.key, p.b.key);
        // At a distance of 0.015 a new pair is ignored while a known one stays, so a body hovering
        // around the touch distance does not begin the same contact again and again.
        if (!known && !p.touching) continue;
        // Known pairs must be inserted before they are skipped, or they would be forgotten and
        // reported as new in the next step.
        current_.insert(p.a.key, p.b.key);
        if (known) continue;
        auto velocity = [](const SideKey& k) {
            // The solver has already changed the bodies' velocities by now, so the ones saved
            // before the step are used; static geometry counts as still.
            return k.body ? bullet::toVec3(k.body->velocityBeforeStep) : Vec3(0.0f);
        };
        PhysicsEvents::Contact c;
        // Both colliders are read from the first point before the points are moved into the event.
        Collider* first = p.points.front().thisCollider;
        Collider* second = p.points.front().otherCollider;
        c.a = {first, p.a.body ? p.a.body->owner : nullptr};
        c.b = {second, p.b.body ? p.b.body->owner : nullptr};
        c.relativeVelocity = velocity(p.a) - velocity(p.b);
        c.points = std::move(p.points);
        events.contact(std::move(c));
    }
    contactPairs_.swap(current_);
    current_.clear();
}

// A collider that moves with a body has its contacts filed under the BodyState, so erasing by its
// own state does not end those; `forgetBody` does.
void ContactTracker::forgetCollider(const Collider* collider, const ColliderState* state) {
    triggerPairs_.eraseInvolving(collider);
    contactPairs_.eraseInvolving(state);
}

// Trigger pairs name colliders, not bodies, and are left alone here.
void ContactTracker::forgetBody(const BodyState* body) {
    contactPairs_.eraseInvolving(body);
}

void ContactTracker::clear() {
    triggerPairs_.clear();
    contactPairs_.clear();
}

}  // namespace platform
