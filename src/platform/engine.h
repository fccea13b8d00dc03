#pragma once
// The engine: owns time, the log, input, the screen and application, the
// saved settings, the scenes, delayed calls and routines, and runs frames.
//
// Frame order (one call of step()):
//  0. Input works out what was pressed, held and released.
//  1. Scaled frame time = real frame time (capped at 0.1 s) x time scale; game
//     time advances by it.
//  2. Start hooks due.
//  3. Physics steps at a fixed 0.02 s of game time while the accumulator
//     allows: physics-step hooks, simulate, then trigger, collision, joint and
//     particle events, then start hooks of anything those events activated.
//     None run while the time scale is 0.
//  4. Start hooks due, interface events (clicks), start hooks of anything a
//     click activated, then per-frame hooks, in scene order.
//  5. Delayed calls whose game time has come, oldest due first, ties in the
//     order they were scheduled.
//  6. Routines whose wait has ended resume; a wait always lasts into a later frame than the one
//     it began in.
//  7. Late per-frame hooks, then the interface pass (when enabled) and drawing.
//  8. Deferred destroys, asynchronous load progress and a requested scene load.
//
// Every hook, handler, delayed call, routine step and module call runs under a fault catch:
// an AuthoringFault (or any other exception) becomes one error line naming the
// component, and the engine goes on with the next call.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/async_load.h"
#include "platform/component.h"
#include "platform/engine_module.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/routine_runner.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace platform {

struct EngineConfig {
    double fixedStep = 0.02;
    // Longest real frame counted; a slower frame is treated as this long so catch-up cannot spiral.
    double maxFrameTime = 0.1;
    // Frames an asynchronous load takes to reach 0.9.
    int asyncLoadFrames = 3;
    // Folder of settings.db; none keeps the saved settings in memory only.
    std::optional<std::filesystem::path> dataDir;
    bool echoLog = false;
    // Warnings and errors to stderr (the executable's default), each line after this prefix.
    bool echoProblems = false;
    std::string echoPrefix;
    // Also written, with game time, to this file: opened before anything else, so the saved settings'
    // own lines are in it. Engine::log().fileOpen() says whether it could be.
    std::optional<std::filesystem::path> logFile;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the last one constructed that is still alive).
    static Engine& current();
    static Engine* currentOrNull();

    Log& log() { return log_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    VirtualInput& virtualInput() { return virtualInput_; }
    Screen& screen() { return screen_; }
    Application& app() { return app_; }
    SettingsStore& settings() { return *settings_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    const EngineConfig& config() const { return config_; }

    // Scenes by name.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Replaces the scene at the end of the current frame (or of the next one, between frames).
    // An unknown name logs one error line and changes nothing.
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Replaces the scene at once; only between frames (start-up, tests).
    void loadSceneNow(const std::string& name);
    // Replaces the scene at once with an empty one that is not live yet, for code to fill;
    // startBuiltScene() then makes it live. Only between frames: during one it throws an
    // AuthoringFault (the running hooks still hold the old scene's objects).
    Scene& beginScene(std::string name);
    void startBuiltScene();
    Scene& activeScene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    std::uint64_t sceneLoadCount() const { return sceneLoads_; }

    // Finding, in scene order over the active scene and then the kept objects.
    GameObject* findWithTag(std::string_view tag);
    GameObject* findByName(std::string_view name);
    template <class T>
    T* findObjectOfType() {
        if (const std::vector<Component*>* all = componentsOfType(typeid(T), &isA<T>)) {
            for (Component* c : *all) {
                if (!c->destroyPending_ && activeInScene(*c)) return asType<T>(c);
            }
            return nullptr;
        }
        T* found = nullptr;
        forEachActiveObject([&](GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every one on an active object, in scene order (an object's own in the order they were added).
    // Read from a list of each type's components kept with the scene order, so a frame's many look-ups
    // do not each walk the whole scene.
    template <class T>
    std::vector<T*> findObjectsOfType() {
        std::vector<T*> out;
        if (const std::vector<Component*>* all = componentsOfType(typeid(T), &isA<T>)) {
            for (Component* c : *all) {
                if (!c->destroyPending_ && activeInScene(*c)) out.push_back(asType<T>(c));
            }
            return out;
        }
        forEachActiveObject([&](GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // Deferred: inactive at once, gone at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // One frame; `realFrameTime` in seconds. A call from inside a frame is refused with an error line.
    void step(double realFrameTime);
    bool inFrame() const { return inFrame_; }
    // The interface pass (immediate-mode drawing hooks) runs only where something draws it.
    void setInterfacePass(bool on) { interfacePass_ = on; }
    // Quit hooks, a flush of the saved settings, then every object is destroyed. Runs once; asked
    // for during a frame, it happens at the end of that frame.
    void shutdown();
    bool isShutDown() const { return shutDown_; }

    // Services of the engine (the physics world, the interface model, the ad service), one of each
    // type, made on first use with `T(Engine&)` and destroyed with the engine after its scenes.
    // A service that runs in the frame loop adds itself as a module in its constructor.
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<Holder<T>*>(it->second.get())->value;
        auto owned = std::make_unique<Holder<T>>(*this);
        T& ref = owned->value;
        services_.emplace(std::type_index(typeid(T)), std::move(owned));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : &static_cast<Holder<T>*>(it->second.get())->value;
    }

    void addModule(EngineModule& module);
    void removeModule(EngineModule& module);

    // Runs f under the fault catch; a fault becomes one error line naming the component.
    template <class F>
    void guarded(Component* owner, std::string_view what, F&& f) {
        try {
            f();
        } catch (...) {
            reportFault(owner, what, std::current_exception());
        }
    }
    void reportFault(Component* owner, std::string_view what, std::exception_ptr error);

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    // Every active object in scene order, the active scene's then the kept ones, while f returns true.
    template <class F>
    bool forEachActiveObject(F&& f) {
        auto each = [&](const GameObject& o) { return f(const_cast<GameObject&>(o)); };
        for (Scene* s : {scene_.get(), persistent_.get()}) {
            for (GameObject* r : s->roots()) {
                if (r->activeHere() && !r->visitFrom(false, each)) return false;
            }
        }
        return true;
    }
    // Every component in scene order. Not rebuilt while a walk is going: hooks that create or move
    // objects change the order for the next walk only.
    const std::vector<Component*>& order();
    // The components of the order whose class has this per-frame hook (all for kAllFrameHooks).
    const std::vector<Component*>& order(FrameHook hook);
    void appendOrder(GameObject& o);
    // Whether a component's object is active in the scene, remembered on the component until any
    // object's active flag, destroy flag or parent changes (a walk up the parents per hook and
    // component is most of a frame's cost in a large scene).
    bool activeInScene(Component& c) {
        if (c.activeEpoch_ != hierarchyEpoch_) {
            c.activeCached_ = c.owner_->activeInHierarchy();
            c.activeEpoch_ = hierarchyEpoch_;
        }
        return c.activeCached_;
    }
    void hierarchyChanged() { ++hierarchyEpoch_; }
    // The components of the scene order that `matches` takes, in that order, whatever their objects'
    // state; none while a walk holds an order that is out of date (the scene must be walked then).
    const std::vector<Component*>* componentsOfType(std::type_index type, bool (*matches)(const Component*));
    template <class T>
    static bool isA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static T* asType(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    void markOrderDirty() { orderDirty_ = true; }

    // Lifecycle, used by objects and components.
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root, bool stopRoutines);
    void createAndEnable(Component& c);
    void runStarts();
    template <class Hook>
    void runHook(const char* what, FrameHook which, Hook hook);

    void fixedStep();
    // Runs `call` on every module under the fault catch; modules may be added while it runs.
    template <class F>
    void eachModule(const char* what, F call);
    void flushDestroys();
    void advanceAsyncLoads();
    void performSceneLoad(const std::string& name);
    Scene& replaceScene(std::string name);
    void unloadScene(Scene& scene);
    void destroyNow(GameObject& object);

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct Holder : ServiceBase {
        explicit Holder(Engine& e) : value(e) {}
        T value;
    };

    EngineConfig config_;
    Log log_;
    Time time_;
    Input input_;
    VirtualInput virtualInput_;
    Screen screen_;
    Application app_;
    std::unique_ptr<SettingsStore> settings_;
    Scheduler scheduler_;
    RoutineRunner routines_;

    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::uint64_t sceneLoads_ = 0;

    std::vector<Component*> order_;
    static constexpr std::size_t kFrameHookKinds = 4;
    std::vector<Component*> hookOrder_[kFrameHookKinds];
    bool orderDirty_ = true;
    // Counts the rebuilds of order_: a list of one type's components is good while it has the same count.
    std::uint64_t orderBuilds_ = 0;
    struct TypedComponents {
        std::uint64_t orderBuild = 0;
        std::vector<Component*> list;
    };
    std::unordered_map<std::type_index, TypedComponents> typed_;
    int walking_ = 0;
    std::uint64_t hierarchyEpoch_ = 1;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<EngineModule*> modules_;
    bool inFrame_ = false;
    bool startsPending_ = false;
    bool interfacePass_ = false;
    bool shutDown_ = false;
    bool shutdownRequested_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<std::type_index> serviceOrder_;
};

}  // namespace platform
