/*
 * Owns the objects in one flat list, while the tree lives in the roots and the transforms' links.
 * Walks start at the roots, so the flat list's order does not affect them. takeTree and adoptTree
 * move ownership only; the root lists change separately, through removeRoot and addRoot.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Defined here because destroying the unique_ptrs needs the complete GameObject, which the header
// only declares.
Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    Scene& target = parent ? parent->scene() : *this;
    target.objects_.push_back(std::make_unique<GameObject>(target, std::move(name)));
    GameObject& obj = *target.objects_.back();
    if (parent) {
        obj.transform_.link(&parent->transform_);
    } else {
        target.roots_.push_back(&obj);
    }
    engine_->markOrderDirty();
    return obj;
}

// The callback must not create or remove roots of this scene: that would invalidate the loop over
// roots_.
void Scene::forEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const {
    auto each = [&](const GameObject& o) {
        f(const_cast<GameObject&>(o));
        return true;
    };
    for (GameObject* r : roots_) {
        if (!includeInactive && !r->activeHere()) continue;
        r->visitFrom(includeInactive, each);
    }
}

GameObject* Scene::findByName(const std::string& name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // The callback cannot end the walk, so the test on found keeps the first match in scene
        // order.
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

std::vector<std::unique_ptr<GameObject>> Scene::takeTree(GameObject& root) {
    // Listed before any ownership moves; the pointers stay good because moving a unique_ptr leaves
    // its object in place.
    std::vector<GameObject*> tree;
    root.visitFrom(true, [&](const GameObject& o) {
        tree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    std::vector<std::unique_ptr<GameObject>> out;
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        out.push_back(std::move(*it));
        objects_.erase(it);
    }
    return out;
}

void Scene::adoptTree(std::vector<std::unique_ptr<GameObject>> tree) {
    for (auto& o : tree) {
        o->scene_ = this;
        objects_.push_back(std::move(o));
    }
}

void Scene::addRoot(GameObject& object) {
    roots_.push_back(&object);
}

void Scene::removeRoot(GameObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

}  // namespace platform
