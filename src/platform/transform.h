#pragma once
// Position, rotation and scale of an object, local to its parent.
//
// World values are kept from one read to the next: a change of a local value, or of the parent,
// marks the transform and everything under it as stale, and the next read works them out again
// from the parent's. worldVersion() moves on each time that happens, so that a reader can tell
// whether the world pose may have changed without reading it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

class GameObject;
class LifeToken;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const LifeToken& lifeToken() const;

    // Local values, relative to the parent (the world for a root object).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        worldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        worldChanged();
    }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    // World values.
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 p);
    Quat rotation() const { return world().rotation; }
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    Vec3 lossyScale() const { return world().scale; }
    // Moves on whenever the world pose or scale may have changed (this transform's or a parent's).
    std::uint64_t worldVersion() const { return worldVersion_; }

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    // Point or direction from this object's space into the world and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles (degrees), about the object's own axes or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self) { rotate(fromEuler(eulerDegrees), space); }
    // Turns by a rotation, about the object's own axes or the world's.
    void rotate(const Quat& turn, Space space);
    void rotate(Vec3 axisDir, float degrees, Space space = Space::Self);
    // Turns position and orientation about the line through `point` along `axisDir`.
    void rotateAround(Vec3 point, Vec3 axisDir, float degrees);
    // Points the forward axis at `target` with `worldUp` as up.
    void lookAt(Vec3 target, Vec3 worldUp = axis::up);
    void lookAt(const Transform& target, Vec3 worldUp = axis::up) { lookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when `keepWorld` is true (the default), else keeps the local values.
    void setParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const;
    Transform* find(const std::string& childName) const;
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    struct World {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    const World& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    // Marks this transform and everything under it stale. A stale transform's children are all
    // stale already, so the walk stops there.
    void worldChanged();
    // Hangs this transform under `parent` (or makes it a root) without keeping anything.
    void link(Transform* parent);
    void unlink();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable World world_;
    mutable bool worldStale_ = true;
    std::uint64_t worldVersion_ = 1;
};

}  // namespace platform
