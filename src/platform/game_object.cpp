/*
 * Keeps an object's place in the tree and its active state, and tells the engine when either
 * changes. An object counts as active only if it and every ancestor have their own flag set and
 * none awaits destruction. Attaching, reparenting and toggling compare that state with whether the
 * scene is live to decide if lifecycle hooks are due now. Changes to the tree or component list
 * mark the engine's order dirty, and flag or parent changes also expire its cached active states.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (!o->activeSelf_ || o->destroyPending_) return false;
    }
    return true;
}

bool GameObject::destroyedInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parentObject()) {
        if (o->destroyPending_) return true;
    }
    return false;
}

GameObject* GameObject::parentObject() const {
    return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr;
}

void GameObject::setActive(bool active) {
    // An object awaiting destruction keeps its flag, so it cannot be switched back on.
    if (activeSelf_ == active || destroyPending_) return;
    const bool live = scene_->live();
    if (!active) {
        if (live && activeInHierarchy()) {
            engine().deactivateTree(*this, true);
            // deactivateTree clears the flag before its hooks run, as readers of the hooks expect.
            return;
        }
        activeSelf_ = false;
        engine().hierarchyChanged();
        return;
    }
    activeSelf_ = true;
    engine().hierarchyChanged();
    // Under an inactive parent only the flag changes; no hooks run here.
    if (live && activeInHierarchy()) engine().activateTree(*this);
}

GameObject& GameObject::createChild(std::string childName) {
    return scene_->createObject(std::move(childName), this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine().markOrderDirty();
    if (scene_->live() && activeInHierarchy()) engine().createAndEnable(c);
}

void GameObject::reparent(GameObject* newParent) {
    Engine& eng = engine();
    // Read before detaching, because the answer depends on the old parents.
    const bool wasActive = scene_->live() && activeInHierarchy();
    // Detach.
    if (transform_.parent_) {
        transform_.unlink();
    } else {
        scene_->removeRoot(*this);
    }
    // Objects live in their root's scene: moving under an object of another scene moves ownership.
    Scene& target = newParent ? newParent->scene() : *scene_;
    // The old link or root entry must be gone by now. With no new parent, the object stays in its
    // current scene as a root.
    if (&target != scene_) target.adoptTree(scene_->takeTree(*this));
    if (newParent) {
        transform_.link(&newParent->transform_);
    } else {
        scene_->addRoot(*this);
    }
    eng.markOrderDirty();
    eng.hierarchyChanged();
    const bool nowActive = scene_->live() && activeInHierarchy();
    if (wasActive && !nowActive) {
        // Already detached from the active tree; only the hooks remain to be sent.
        const bool keep = activeSelf_;
        activeSelf_ = true;
        eng.deactivateTree(*this, true);
        // Restores the flag deactivateTree cleared: an active child moved under an inactive parent
        // keeps activeSelf_ true and is active again once that parent is.
        activeSelf_ = keep;
        eng.hierarchyChanged();
    } else if (!wasActive && nowActive) {
        eng.activateTree(*this);
    }
}

void GameObject::dontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parentObject()) root = root->parentObject();
    Engine& eng = engine();
    Scene& kept = eng.persistentScene();
    if (root->scene_ == &kept) return;
    const bool wasLive = root->scene_->live();
    root->scene_->removeRoot(*root);
    kept.adoptTree(root->scene_->takeTree(*root));
    kept.addRoot(*root);
    eng.markOrderDirty();
    // A tree from a live scene was already activated, so activating it again would repeat its
    // hooks.
    if (!wasLive && root->activeInHierarchy()) eng.activateTree(*root);
}

}  // namespace platform
