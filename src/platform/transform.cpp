/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and call worldChanged(), which marks the subtree stale. Readers go through world(), which
 * calls refreshWorld() on a stale transform and so climbs to the nearest ancestor that is still
 * fresh. World setters convert into the parent's space first, so the local values remain the one
 * source.
 */
#include "platform/transform.h"

#include <algorithm>
#include <string>

#include "platform/authoring_fault.h"
#include "platform/game_object.h"

namespace platform {

const LifeToken& Transform::lifeToken() const {
    return owner_->lifeToken();
}

// Scale applies first, then rotation, then the parent's position: under an unrotated parent at x
// 10 with scale 2, local x 1 lands at world x 12.
void Transform::refreshWorld() const {
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        const World& p = parent_->world();
        world_.position = p.position + p.rotation * (p.scale * localPosition_);
        world_.rotation = glm::normalize(p.rotation * localRotation_);
        world_.scale = p.scale * localScale_;
    }
    worldStale_ = false;
}

// The version moves only on the step from fresh to stale, so several writes between two world
// reads raise it once.
void Transform::worldChanged() {
    if (worldStale_) return;
    worldStale_ = true;
    ++worldVersion_;
    for (Transform* c : children_) c->worldChanged();
}

// Does not leave the old parent: unlink() has to come first, or the transform stays in two child
// lists.
void Transform::link(Transform* parent) {
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    worldChanged();
}

void Transform::unlink() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    worldChanged();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    worldChanged();
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    worldChanged();
}

void Transform::setRotation(const Quat& q) {
    const Quat world = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    worldChanged();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& w = world();
    return w.position + w.rotation * (w.scale * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const World& w = this->world();
    const Vec3 s = w.scale;
    const Vec3 rel = glm::inverse(w.rotation) * (world - w.position);
    // A parent axis scaled to zero has flattened every point to one coordinate, so 0 is given
    // instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(rel.x, s.x), safeDiv(rel.y, s.y), safeDiv(rel.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Quat& q, Space space) {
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
    // With the target practically at this position there is no direction to face, so the rotation
    // stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // A cycle would leave refreshWorld() and isChildOf() climbing parents without end. isChildOf()
    // does not count the transform itself, hence the separate test.
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        throw AuthoringFault("cannot make '" + owner_->name() + "' a child of itself");
    }
    // Copied before the reparent, because afterwards world values are derived through the new
    // parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    owner_->reparent(newParent ? &newParent->gameObject() : nullptr);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f};
        // Unlike inverseTransformPoint(), a zero divisor keeps the world scale: 3 under a parent
        // of 2 becomes 1.5, under a parent of 0 it stays 3.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        worldChanged();
    }
}

Transform& Transform::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw AuthoringFault("child " + std::to_string(index) + " of '" + owner_->name() + "' which has " +
                             std::to_string(children_.size()));
    }
    return *children_[index];
}

// Looks at direct children only and returns the first whose name matches exactly.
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
