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
        // Triggers take part in no pair of the simulation; the world asks them for overlaps after each step.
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
    world.updateSingleAabb(object.get());
    return true;
}

}  // namespace platform
