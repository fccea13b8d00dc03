#include "platform/transform.h"

#include <algorithm>
#include <string>

#include "platform/authoring_fault.h"
#include "platform/game_object.h"

namespace platform {

const LifeToken& Transform::lifeToken() const {
    return owner_->lifeToken();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return glm::normalize(parent_->rotation() * localRotation_);
}

void Transform::setRotation(const Quat& q) {
    const Quat world = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const Vec3 rel = glm::inverse(rotation()) * (world - position());
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(rel.x, s.x), safeDiv(rel.y, s.y), safeDiv(rel.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat q = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axisDir, float degrees, Space space) {
    const Quat q = angleAxis(degrees, axisDir);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axisDir, float degrees) {
    const Quat q = angleAxis(degrees, axisDir);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        throw AuthoringFault("cannot make '" + owner_->name() + "' a child of itself");
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    owner_->reparent(newParent ? &newParent->gameObject() : nullptr);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f};
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
}

Transform& Transform::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw AuthoringFault("child " + std::to_string(index) + " of '" + owner_->name() + "' which has " +
                             std::to_string(children_.size()));
    }
    return *children_[index];
}

Transform* Transform::find(const std::string& childName) const {
    for (Transform* c : children_) {
        if (c->owner_->name() == childName) return c;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* p = parent_; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

}  // namespace platform
