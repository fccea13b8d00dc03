#include "platform/physics/collider_state.h"

#include "platform/game_object.h"
#include "platform/physics/bullet_access.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"

namespace platform {

ColliderState& ColliderState::of(Collider& c) {
    return *c.state_;
}

Pose ColliderState::worldPose(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    return {t.transformPoint(c.center()), t.rotation()};
}

void ColliderState::refreshShape(std::vector<BuiltShape>& retired) {
    const Vec3 scale = collider->gameObject().transform().lossyScale();
    if (!shapeStale && built.shape && scale == builtScale) return;
    if (built.shape) retired.push_back(std::move(built));
    built = ShapeBuilder::build(collider->shape(), scale);
    builtScale = scale;
    shapeStale = false;
}

void ColliderState::addOwnObject(btCollisionWorld& world) {
    if (object || !built.shape) return;
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(built.shape.get());
    object->setUserIndex(kTag);
    object->setUserPointer(this);
    lastPose = worldPose(*collider);
    poseVersion = collider->gameObject().transform().worldVersion();
    object->setWorldTransform(bullet::toBt(lastPose.position, lastPose.rotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT | ShapeBuilder::collisionFlags(built);
    int group = bullet::kStaticGroup;
    int mask = bullet::kDynamicGroup;
    if (collider->isTrigger()) {
        // Triggers take part in no pair of the simulation (and no query sees them); the broadphase keeps
        // what comes near each one, and the world tests those for overlaps after each step.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = bullet::kTriggerGroup;
        mask = 0;
    }
    object->setCollisionFlags(flags);
    object->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), group, mask);
}

void ColliderState::removeOwnObject(btCollisionWorld& world) {
    if (!object) return;
    world.removeCollisionObject(object.get());
    object.reset();
}

bool ColliderState::followTransform(btCollisionWorld& world) {
    if (!object) return false;
    const std::uint64_t version = collider->gameObject().transform().worldVersion();
    if (version == poseVersion) return false;
    poseVersion = version;
    const Pose pose = worldPose(*collider);
    if (pose == lastPose) return false;
    lastPose = pose;
    object->setWorldTransform(bullet::toBt(pose.position, pose.rotation));
    if (collider->isTrigger()) {
        placeTriggerBox(world);
    } else {
        world.updateSingleAabb(object.get());
    }
    return true;
}

void ColliderState::placeTriggerBox(btCollisionWorld& world) {
    // A moving trigger (on a car, on a walker) keeps a box a little larger than itself in the broadphase,
    // which searches for what is near it again only once it has left that box. Its overlaps do not
    // change: they are tested against its own shape.
    constexpr btScalar kSlack = 1.5f;
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    const btVector3& boxLo = proxy->m_aabbMin;
    const btVector3& boxHi = proxy->m_aabbMax;
    if (boxLo.x() <= lo.x() && boxLo.y() <= lo.y() && boxLo.z() <= lo.z() && hi.x() <= boxHi.x() &&
        hi.y() <= boxHi.y() && hi.z() <= boxHi.z())
        return;
    const btVector3 slack(kSlack, kSlack, kSlack);
    world.getBroadphase()->setAabb(proxy, lo - slack, hi + slack, world.getDispatcher());
}

}  // namespace platform
