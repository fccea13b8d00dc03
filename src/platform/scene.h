#pragma once
// A scene: the objects of one screen of the game, in scene order (roots in
// creation order, each followed by its children depth first).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // A new active object, a root unless `parent` is given.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // True once the scene has been handed to the engine and its hooks run.
    bool live() const { return live_; }

    // Every object in scene order; inactive ones only when asked.
    void forEachObject(const std::function<void(GameObject&)>& f, bool includeInactive = true) const;
    GameObject* findByName(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;

    // Ownership of an object and everything under it, for moving it to another scene.
    std::vector<std::unique_ptr<GameObject>> takeTree(GameObject& root);
    void adoptTree(std::vector<std::unique_ptr<GameObject>> tree);
    void addRoot(GameObject& object);
    void removeRoot(GameObject& object);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    bool live_ = false;
};

}  // namespace platform
