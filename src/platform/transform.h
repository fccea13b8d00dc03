#pragma once
// Position, rotation and scale of an object, local to its parent.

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
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    // World values.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    // Point or direction from this object's space into the world and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles (degrees), about the object's own axes or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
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
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

}  // namespace platform
