/*
 * Runs Bullet's ray, sweep and contact tests and translates what they strike into colliders.
 * Filtering happens twice: first on the whole collision object, before any detailed test, then on
 * the single collider once the struck part is known, since one body can carry several colliders.
 * Ray and sweep keep only the nearest accepted hit, while the overlap test gathers every accepted
 * collider.
 */
#include "platform/physics/world_queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/body_state.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_state.h"

namespace platform {

namespace {

const btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Returns a unit normal pointing against the travel direction: a normal of (0, 2, 0) met while
// moving up becomes (0, -1, 0). A normal without length is replaced by the reversed travel
// direction.
Vec3 facing(Vec3 normal, Vec3 travel) {
    const float len = glm::length(normal);
    if (len <= 0.0f) return -glm::normalize(travel);
    normal /= len;
    return glm::dot(normal, travel) > 0.0f ? -normal : normal;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    // Bullet's default ray test against convex shapes is approximate (tens of centimetres off on a
    // large ground box); the GJK cast is exact enough for distances the game measures.
    explicit ClosestRay(const QueryFilter& f) : filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Replaces Bullet's group and mask test, so the query filter alone decides which objects are
    // tried.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(objectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = WorldQueries::colliderAt(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction leaves the search range as it was, so a refused
        // collider does not hide one behind it.
        if (!c || !filter.accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // The base class's hasHit() goes by this pointer.
        m_collisionObject = r.m_collisionObject;
        hit = c;
        // A direction is only rotated into world space; the object's position must not be added.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    // Held by reference, so the filter has to outlive the callback.
    const QueryFilter& filter;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    explicit ClosestSweep(const QueryFilter& f) : filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(objectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A collider the sphere starts inside is not in its way.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        Collider* c = WorldQueries::colliderAt(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c || !filter.accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = c;
        // Despite its name, Bullet gives this point in world space, so it needs no conversion,
        // unlike the normal.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    const QueryFilter& filter;
    Collider* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

struct OverlapProbe : btCollisionWorld::ContactResultCallback {
    OverlapProbe(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(objectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap, not an overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may put the probe on either side, so the other object and its index are taken
        // from the opposite one.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = probeFirst ? index1 : index0;
        Collider* c = WorldQueries::colliderAt(other, &info);
        // One collider can yield several contact points, yet it is listed once, in order of first
        // contact.
        if (c && filter.accepts(c) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};

}  // namespace

bool QueryFilter::accepts(const btCollisionObject* object) const {
    // A body without colliders is skipped, as there would be nothing to report for it.
    if (const BodyState* b = BodyState::of(object)) return b->owner != ignoreBody && !b->children.empty();
    if (const ColliderState* c = ColliderState::of(object)) {
        if (!triggers && c->collider->isTrigger()) return false;
        // The check for an unset ignoreBody comes first; otherwise a collider with a null body
        // would compare equal to it and be refused.
        return !ignoreBody || c->body != ignoreBody;
    }
    return false;
}

bool QueryFilter::accepts(const Collider* collider) const {
    return !ignoreObject || &collider->gameObject() != ignoreObject;
}

// An object that stands for a single collider answers at once. For a body, the struck part picks
// the child, and an object that is neither gives nullptr.
Collider* WorldQueries::colliderAt(const btCollisionObject* object,
                                   const btCollisionWorld::LocalShapeInfo* shape) {
    if (const ColliderState* c = ColliderState::of(object)) return c->collider;
    const BodyState* b = BodyState::of(object);
    if (!b) return nullptr;
    // Bullet names the compound child in the triangle index unless the child is a mesh, which names its
    // triangle.
    if (shape && shape->m_shapePart == -1) return b->childAt(shape->m_triangleIndex);
    if (Collider* only = b->childAt(-1)) return only;
    // The index here names a triangle, not a child, so the first mesh in child order is taken.
    for (Collider* c : b->children) {
        if (c->shape().kind == ColliderShape::Kind::Mesh) return c;
    }
    return nullptr;
}

std::optional<WorldQueries::Hit> WorldQueries::ray(const btCollisionWorld& world, Vec3 from, Vec3 to,
                                                   const QueryFilter& filter) {
    ClosestRay cb(filter);
    world.rayTest(bullet::toBt(from), bullet::toBt(to), cb);
    if (!cb.hit) return std::nullopt;
    // The fraction gives the hit point directly: from (0, 10, 0) to (0, 0, 0), a fraction of 0.25
    // means (0, 7.5, 0).
    const float f = cb.m_closestHitFraction;
    return Hit{cb.hit, from + (to - from) * f, facing(bullet::toVec3(cb.normal), to - from), f};
}

std::optional<WorldQueries::Hit> WorldQueries::sphere(const btCollisionWorld& world, float radius, Vec3 from,
                                                      Vec3 to, const QueryFilter& filter) {
    btSphereShape shape(radius);
    ClosestSweep cb(filter);
    const btTransform start(btQuaternion::getIdentity(), bullet::toBt(from));
    const btTransform end(btQuaternion::getIdentity(), bullet::toBt(to));
    world.convexSweepTest(&shape, start, end, cb);
    if (!cb.hit) return std::nullopt;
    // The point is where the surfaces touch, while the fraction measures the centre's travel. A
    // sphere of radius 1 dropped from height 10 towards 0 onto ground at 0 stops at about 0.9,
    // with its point near height 0.
    return Hit{cb.hit, bullet::toVec3(cb.point), facing(bullet::toVec3(cb.normal), to - from),
               static_cast<float>(cb.m_closestHitFraction)};
}

std::vector<Collider*> WorldQueries::overlap(btCollisionWorld& world, Vec3 centre, float radius,
                                             const QueryFilter& filter) {
    btSphereShape shape(radius);
    // The probe is never added to the world; it and its shape only need to last through the
    // contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::toBt(centre)));
    OverlapProbe cb(filter, &probe);
    world.contactTest(&probe, cb);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(cb.found);
}

}  // namespace platform
