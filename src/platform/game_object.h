#pragma once
// An object of a scene: a name, a tag, an active flag, a transform and
// components. It is active in the scene when it and all its parents are.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/authoring_fault.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace platform {

class Engine;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Tags compare as exact, case-sensitive strings.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs creation and enable (or disable) hooks at once for every object it changes.
    void setActive(bool active);

    // Adds a component; on an object already live and active its creation and enable hooks run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.frameHooks_ = Component::frameHooksOf<T>();
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Like getComponent, but a missing component is an authoring fault.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        throw AuthoringFault("no " + shortTypeName(typeid(T)) + " on '" + name_ + "'");
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyPending()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object and its descendants, depth first; inactive sub-trees only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject()) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const;
    // Creates a child object (active) at the parent's origin.
    GameObject& createChild(std::string name);

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    const LifeToken& lifeToken() const { return life_; }

    // True once the object was destroyed; it is inactive and goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // True once it or one of its parents was destroyed.
    bool destroyedInHierarchy() const;
    // Keeps this object's root, with everything under it, alive across scene loads.
    void dontDestroyOnLoad();

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void reparent(GameObject* newParent);
    // Calls f on this object and its descendants in scene order while f returns true.
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        return visitFrom(includeInactive, f);
    }
    // As visit, for an object already known to be in the walk: below an active object, a child is
    // active when its own flag is set and it is not being destroyed, so no walk up the parents.
    template <class F>
    bool visitFrom(bool includeInactive, F&& f) const {
        if (!f(*this)) return false;
        for (Transform* c : transform_.children()) {
            const GameObject& o = c->gameObject();
            if (!includeInactive && !o.activeHere()) continue;
            if (!o.visitFrom(includeInactive, f)) return false;
        }
        return true;
    }
    // Active in the scene, given that the parent is.
    bool activeHere() const { return activeSelf_ && !destroyPending_; }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

}  // namespace platform
