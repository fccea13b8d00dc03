/*
 * Runs the game: owns the current scene and a persistent one, and drives component hooks, modules,
 * delayed calls and routines from step(), in a fixed order. Hooks may change the hierarchy at any
 * moment, so the dangerous part of a change is put off. Destroyed objects wait in queues for the
 * end of the frame, scene loads wait in pendingLoad_, and the cached component order is not
 * rebuilt while walking_ shows that a walk is reading it.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace platform {

namespace {
// Live engines, newest last; the newest is the current one. A list rather than a link to the
// previous engine, so that engines may end in any order without leaving a dangling current one.
std::vector<Engine*>& liveEngines() {
    // Built on first use, so an engine constructed during static initialisation finds the list
    // ready.
    static std::vector<Engine*> engines;
    return engines;
}
// Slack for rounding in the step accumulator: 0.1 added ten times gives 0.9999999999999999, which
// should still buy a step of 1.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    liveEngines().push_back(this);
    // The log's clock points back at this engine, so the engine has to stay at its address.
    log_.setClock([this] { return time_.time(); });
    log_.setEcho(config_.echoLog        ? LogEcho::Everything
                 : config_.echoProblems ? LogEcho::Problems
                                        : LogEcho::Nothing);
    log_.setEchoPrefix(config_.echoPrefix);
    if (config_.logFile) log_.openFile(config_.logFile->string());
    time_.fixedDelta_ = config_.fixedStep;
    settings_ = config_.dataDir ? std::make_unique<SettingsStore>(log_, *config_.dataDir)
                                : std::make_unique<SettingsStore>(log_);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    // Both first scenes are made live by hand, since they do not pass through startBuiltScene. The
    // unnamed one holds the place until a scene is loaded, so scene_ can be followed without a
    // null test.
    persistent_->live_ = true;
    scene_ = std::make_unique<Scene>(*this, "");
    scene_->live_ = true;
}

Engine::~Engine() {
    // Without a clean shutdown nothing is flushed: as after a crash, only flushed writes remain.
    if (scene_) unloadScene(*scene_);
    // After shutdown() both scenes have been emptied already, so no component gets its last hooks
    // twice.
    if (persistent_) unloadScene(*persistent_);
    scene_.reset();
    persistent_.reset();
    // Services go last, newest first: scenes' components may still talk to them while going.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // Cleared after the services, because a service such as AudioSystem calls removeModule from
    // its destructor.
    modules_.clear();
    // Taken off the list last, so hooks and destructors that run above can still find this engine
    // through current().
    std::erase(liveEngines(), this);
}

Engine& Engine::current() {
    Engine* e = currentOrNull();
    if (!e) throw AuthoringFault("no engine is running");
    return *e;
}

Engine* Engine::currentOrNull() {
    return liveEngines().empty() ? nullptr : liveEngines().back();
}

// ---- scenes ---------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // A name registered again gets the new builder in place, which keeps names unique for the
    // lookups.
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::hasScene(const std::string& name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](const auto& p) { return p.first == name; });
}

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.error("no scene named '" + name + "'");
        return;
    }
    // A later request overwrites an earlier one. step() takes it up after the destroys, so the
    // hook that asked runs to its end in the old scene.
    pendingLoad_ = name;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>(name);
    if (!hasScene(name)) {
        log_.error("no scene named '" + name + "'");
        // The caller gets a handle even for an unknown name; it is cancelled and not queued, so
        // its progress does not move.
        op->cancelled_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void Engine::loadSceneNow(const std::string& name) {
    // Loading at once inside a frame would free components whose hooks are still running, so the
    // call turns into a pending load.
    if (inFrame_) {
        loadScene(name);
        return;
    }
    if (!hasScene(name)) {
        log_.error("no scene named '" + name + "'");
        return;
    }
    performSceneLoad(name);
}

// The scene handed back is empty and not yet live. The caller builds into it and then calls
// startBuiltScene, which sends the first hooks.
Scene& Engine::beginScene(std::string name) {
    if (inFrame_)
        throw AuthoringFault("scene '" + name + "' can only be begun between frames; use loadScene");
    return replaceScene(std::move(name));
}

Scene& Engine::replaceScene(std::string name) {
    // The old scene is emptied while scene_ still points at it, so its last hooks run with a valid
    // current scene. References to the old Scene end with the next line.
    unloadScene(*scene_);
    scene_ = std::make_unique<Scene>(*this, std::move(name));
    markOrderDirty();
    return *scene_;
}

void Engine::startBuiltScene() {
    // A repeated call does nothing, so activation and the sceneLoaded calls come once for a scene.
    if (scene_->live_) return;
    scene_->live_ = true;
    ++sceneLoads_;
    // Taken before any hook runs, since hooks may add roots or move them; the test in the loop
    // passes by a root that now belongs to another scene.
    const std::vector<GameObject*> roots = scene_->roots();
    for (GameObject* r : roots) {
        if (r->scene_ == scene_.get() && r->activeInHierarchy()) activateTree(*r);
    }
    eachModule("scene loaded", [](EngineModule& m) { m.sceneLoaded(); });
}

void Engine::performSceneLoad(const std::string& name) {
    // The builder is copied out, so that one which registers further scenes can make builders_
    // grow without moving the function that is running.
    SceneBuilder builder;
    for (auto& [n, b] : builders_) {
        if (n == name) builder = b;
    }
    Scene& s = replaceScene(name);
    if (builder) {
        try {
            builder(s);
        } catch (...) {
            // What was built before the exception stays, and the scene is started with it.
            reportFault(nullptr, "building scene '" + name + "'", std::current_exception());
        }
    }
    startBuiltScene();
}

void Engine::unloadScene(Scene& scene) {
    std::vector<Component*> all;
    scene.forEachObject([&](GameObject& o) {
        for (auto& c : o.components_) all.push_back(c.get());
    });
    // Two passes, so that the onDisable hooks are all sent before the first onDestroy. A scene
    // that was never started gets neither.
    if (scene.live_) {
        for (Component* c : all) {
            if (c->created_ && c->enabled_ && !c->destroyPending_ && c->owner_->activeInHierarchy()) {
                guarded(c, "onDisable", [&] { c->onDisable(); });
            }
        }
        for (Component* c : all) {
            // Only created_ counts here: a component that is disabled or sits on an inactive
            // object is told too, once it has had its onCreate.
            if (c->created_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    // Routines end before their components are freed: a routine's frame may refer to its component.
    for (Component* c : all) c->stopAllRoutines();
    // Destroy queues may still name objects of this scene.
    std::erase_if(destroyQueue_, [&](GameObject* o) { return o->scene_ == &scene; });
    // Has to come before the objects are cleared, because the test follows owner_ into them.
    std::erase_if(componentDestroyQueue_, [&](Component* c) { return c->owner_->scene_ == &scene; });
    scene.live_ = false;
    scene.roots_.clear();
    scene.objects_.clear();
    // Purged only now, when the components are gone and their leftover calls and routines count as
    // dead.
    scheduler_.purgeDead();
    routines_.purgeDead();
    markOrderDirty();
}

// ---- finding --------------------------------------------------------------

GameObject* Engine::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.compareTag(tag)) found = &o;
        // Returning false ends the walk, so of several objects with the tag the first one met
        // wins.
        return found == nullptr;
    });
    return found;
}

GameObject* Engine::findByName(std::string_view name) {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

const std::vector<Component*>& Engine::order() {
    // During a walk the caller gets the old list even if it is stale, because a rebuild would
    // change the vector under the walk's index. The rebuild waits for the first call after
    // walking_ is back at 0.
    if (!orderDirty_ || walking_ > 0) return order_;
    order_.clear();
    // Components of the current scene come before those of the persistent one.
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (GameObject* r : s->roots()) appendOrder(*r);
    }
    for (std::size_t h = 0; h < kFrameHookKinds; ++h) {
        // A list's index is the position of its hook's bit: 0 stands for kFixedUpdateHook (1) and
        // 2 for kLateUpdateHook (4).
        const auto bit = static_cast<std::uint8_t>(1u << h);
        std::vector<Component*>& list = hookOrder_[h];
        list.clear();
        for (Component* c : order_) {
            if (c->frameHooks_ & bit) list.push_back(c);
        }
    }
    orderDirty_ = false;
    ++orderBuilds_;
    return order_;
}

const std::vector<Component*>* Engine::componentsOfType(std::type_index type,
                                                        bool (*matches)(const Component*)) {
    // Null means that a walk is holding up the rebuild and no current list can be given; callers
    // must be ready for it.
    if (orderDirty_ && walking_ > 0) return nullptr;
    order();
    TypedComponents& typed = typed_[type];
    // Lists are filled on demand. One dated 4 while orderBuilds_ is 5 is from before the last
    // rebuild and may hold freed components, so it is filled again before use.
    if (typed.orderBuild != orderBuilds_) {
        typed.list.clear();
        for (Component* c : order_) {
            if (matches(c)) typed.list.push_back(c);
        }
        typed.orderBuild = orderBuilds_;
    }
    return &typed.list;
}

const std::vector<Component*>& Engine::order(FrameHook hook) {
    order();
    for (std::size_t h = 0; h < kFrameHookKinds; ++h) {
        if (hook == (1u << h)) return hookOrder_[h];
    }
    // A mask of several bits, such as kAllFrameHooks, matches no single hook and gets the full
    // order; shutdown() relies on this for onQuit.
    return order_;
}

void Engine::appendOrder(GameObject& o) {
    // An object's own components go in before its children's, so a parent's hook runs ahead of its
    // child's.
    for (auto& c : o.components_) order_.push_back(c.get());
    for (Transform* c : o.transform().children()) appendOrder(c->gameObject());
}

// ---- lifecycle ------------------------------------------------------------

void Engine::createAndEnable(Component& c) {
    GameObject& o = *c.owner_;
    if (!o.activeInHierarchy() || c.destroyPending_) return;
    if (!c.created_) {
        // Set before the call, so that an onCreate which leads back here does not run a second
        // time.
        c.created_ = true;
        guarded(&c, "onCreate", [&] { c.onCreate(); });
    }
    // onCreate may have disabled the component, switched its object off or destroyed it, so the
    // conditions are tested again.
    if (c.enabled_ && o.activeInHierarchy() && !c.destroyPending_) {
        guarded(&c, "onEnable", [&] { c.onEnable(); });
        if (!c.started_) startsPending_ = true;
    }
}

void Engine::activateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    root.visit(false, [&](const GameObject& o) {
        tree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : tree) {
        // Components added by a hook of this object are created by addComponent itself.
        const std::size_t n = o->components_.size();
        // An index rather than an iterator, because a hook that adds a component can reallocate
        // the vector.
        for (std::size_t i = 0; i < n && i < o->components_.size(); ++i) {
            // A hook may have switched the object off; its remaining components then wait for the
            // next activation.
            if (!o->activeInHierarchy()) break;
            Component& c = *o->components_[i];
            // A disabled component that was never created still goes on: it gets onCreate now and
            // onEnable once it is enabled.
            if (c.created_ && !c.enabled_) continue;
            createAndEnable(c);
        }
    }
}

void Engine::deactivateTree(GameObject& root, bool stopRoutines) {
    // What is active below the root, whatever is above it: a reparented object may already hang
    // under an inactive parent when its hooks are sent.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        tree.push_back(o);
        const auto& kids = o->transform().children();
        // Pushed last to first, so that children A and B come off the stack as A, then B, each
        // followed by its own subtree.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            GameObject& k = (*it)->gameObject();
            if (k.activeSelf_ && !k.destroyPending_) open.push_back(&k);
        }
    }
    // The flag goes first so that hooks see the object as inactive.
    root.activeSelf_ = false;
    hierarchyChanged();
    for (GameObject* o : tree) {
        const std::size_t n = o->components_.size();
        for (std::size_t i = 0; i < n && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Stands outside the test below because a disabled component may have routines running
            // too.
            if (stopRoutines) c.stopAllRoutines();
            if (c.created_ && c.enabled_ && !c.destroyPending_) {
                guarded(&c, "onDisable", [&] { c.onDisable(); });
            }
        }
    }
}

void Engine::runStarts() {
    // Each pass starts what the previous one created.
    for (int pass = 0; pass < 16 && startsPending_; ++pass) {
        // Lowered before the walk, so that anything which needs a start during it raises the flag
        // again for the next pass. What is left after 16 passes waits for the next call, so
        // components that keep creating others cannot hang the frame.
        startsPending_ = false;
        const std::vector<Component*>& list = order();
        ++walking_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c->started_ || !c->created_ || !c->enabled_ || c->destroyPending_) continue;
            if (!activeInScene(*c)) continue;
            // Set first, so that a component whose onStart faults is not started again.
            c->started_ = true;
            guarded(c, "onStart", [&] { c->onStart(); });
        }
        --walking_;
    }
}

template <class Hook>
void Engine::runHook(const char* what, FrameHook which, Hook hook) {
    // Components are freed only at the end of the frame, so the order stays valid during the walk. Those
    // whose class has no hook of this kind are left out of it: the walk touches only what runs.
    const std::vector<Component*>& list = order(which);
    ++walking_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // The flags are read when a component's turn comes, so one that an earlier hook of the
        // same walk disabled or destroyed is passed by.
        if (!c->started_ || !c->enabled_ || c->destroyPending_) continue;
        if (!activeInScene(*c)) continue;
        guarded(c, what, [&] { hook(*c); });
    }
    --walking_;
}

template <class F>
void Engine::eachModule(const char* what, F call) {
    // The size is read anew each turn, since a call may add a module to the list.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        EngineModule* m = modules_[i];
        guarded(nullptr, what, [&] { call(*m); });
    }
}

// Sends onDisable at once but leaves onDestroy and the freeing to flushDestroys, so pointers held
// by the running walk stay valid until the end of the frame.
void Engine::destroy(GameObject& object) {
    if (object.destroyPending_) return;
    if (object.scene_->live() && object.activeInHierarchy()) {
        deactivateTree(object, true);
        // Inactive through the pending destroy; its own flag stays as it was.
        object.activeSelf_ = true;
    }
    object.destroyPending_ = true;
    hierarchyChanged();
    destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.stopAllRoutines();
    if (component.created_ && component.enabled_ && component.owner_->activeInHierarchy()) {
        guarded(&component, "onDisable", [&] { component.onDisable(); });
    }
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::destroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    object.visit(true, [&](const GameObject& o) {
        tree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // The whole tree hears onDestroy while it is still linked and in place; unlinking and freeing
    // come afterwards.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (c->created_) guarded(c.get(), "onDestroy", [&] { c->onDestroy(); });
        }
    }
    Scene& owner = *object.scene_;
    if (object.transform_.parent_) {
        object.transform_.unlink();
        hierarchyChanged();
    } else {
        owner.removeRoot(object);
    }
    // gone now owns the objects and keeps them alive while the queues are searched, because the
    // first search reads owner_ of each queued component.
    auto gone = owner.takeTree(object);
    // Anything queued under the destroyed tree is gone with it, also what its destruction hooks queued.
    auto isGone = [&](const GameObject* o) {
        return std::any_of(gone.begin(), gone.end(), [&](const auto& g) { return g.get() == o; });
    };
    std::erase_if(componentDestroyQueue_, [&](Component* c) { return isGone(c->owner_); });
    std::erase_if(destroyQueue_, [&](GameObject* o) { return isGone(o); });
    for (auto& g : gone) {
        // Routines end while their components still exist; clearing gone is what frees them.
        for (auto& c : g->components_) c->stopAllRoutines();
    }
    gone.clear();
    markOrderDirty();
}

void Engine::flushDestroys() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Both queues are looked at again each turn, because an onDestroy hook may queue more of
        // either kind. Single components go before whole objects.
        if (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.front();
            componentDestroyQueue_.erase(componentDestroyQueue_.begin());
            if (c->created_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
            c->stopAllRoutines();
            auto& list = c->owner_->components_;
            // This frees the component, so c must not be followed from here on.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
            markOrderDirty();
            continue;
        }
        GameObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        // A child queued after its parent has already gone with it.
        std::erase_if(destroyQueue_, [&](GameObject* q) { return q->transform().isChildOf(o->transform()); });
        destroyNow(*o);
    }
    scheduler_.purgeDead();
}

// ---- frames ---------------------------------------------------------------

void Engine::reportFault(Component* owner, std::string_view what, std::exception_ptr error) {
    std::string message;
    try {
        // An exception_ptr cannot be looked into, so it is thrown again here to be caught by type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    std::string who =
        owner ? owner->typeName() + " on '" + owner->gameObject().name() + "'" : std::string("engine");
    log_.error(who + " in " + std::string(what) + ": " + message);
}

void Engine::fixedStep() {
    time_.inFixedStep_ = true;
    // The clock moves first, so the hooks of a step see the time at which that step ends.
    time_.fixedTime_ += time_.fixedDelta_;
    runHook("onFixedUpdate", kFixedUpdateHook, [](Component& c) { c.onFixedUpdate(); });
    const double dt = time_.fixedDelta_;
    // What onFixedUpdate changed is in place before the modules step, and events are given out
    // only when every module has had its step.
    eachModule("physics step", [dt](EngineModule& m) { m.fixedStep(dt); });
    eachModule("physics events", [](EngineModule& m) { m.dispatchFixedEvents(); });
    time_.inFixedStep_ = false;
    // Starts what was created during this step before the next one, as a long frame may run
    // several.
    runStarts();
}

void Engine::step(double realFrameTime) {
    if (shutDown_) return;
    if (inFrame_) {
        log_.error("a frame was asked for from inside a frame; refused");
        return;
    }
    // A frame time that makes no sense becomes a frame of no length: hooks still run, but the
    // clocks stand still.
    if (!std::isfinite(realFrameTime) || realFrameTime < 0.0) realFrameTime = 0.0;
    inFrame_ = true;
    // 0. Input.
    input_.beginFrame();
    // 1. Time.
    ++time_.frameCount_;
    // The cap and the scale touch game time only. With a cap of 0.1 and a scale of 0.5, a stall of
    // 2 seconds adds 2 to realtime_ but 0.05 to time_. The cap also limits how many physics steps
    // one frame has to catch up on.
    const double capped = std::min(realFrameTime, config_.maxFrameTime);
    time_.unscaledDeltaTime_ = static_cast<float>(realFrameTime);
    time_.realtime_ += realFrameTime;
    const double scaled = capped * time_.timeScale_;
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.time_ += scaled;
    // 2. Starts.
    runStarts();
    // 3. Physics.
    time_.accumulator_ += scaled;
    // Whole steps are taken and the rest is carried over: 0.05 seconds with a step of 0.02 gives
    // two steps and leaves 0.01 for the next frame.
    while (time_.accumulator_ + kStepEpsilon >= time_.fixedDelta_) {
        time_.accumulator_ -= time_.fixedDelta_;
        fixedStep();
    }
    // The slack can let a step run a hair early, which leaves a tiny negative rest.
    if (time_.accumulator_ < 0.0) time_.accumulator_ = 0.0;
    // 4. Starts, interface events, per-frame hooks.
    runStarts();
    eachModule("interface events", [](EngineModule& m) { m.beforeUpdate(); });
    // Whatever an interface event created or enabled gets its onStart before this frame's
    // onUpdate.
    runStarts();
    runHook("onUpdate", kUpdateHook, [](Component& c) { c.onUpdate(); });
    // 5. Delayed calls.
    scheduler_.runDue(time_.time_, [this](Component& c, const std::string& name,
                                          const std::function<void()>& fn) { guarded(&c, name, fn); });
    // 6. Routines.
    routines_.resumeDue(time_.time_, time_.frameCount_,
                        [this](Component& c, std::exception_ptr e) { reportFault(&c, "routine", e); });
    // 7. Late per-frame hooks, interface pass, drawing.
    runHook("onLateUpdate", kLateUpdateHook, [](Component& c) { c.onLateUpdate(); });
    if (interfacePass_) runHook("onGui", kGuiHook, [](Component& c) { c.onGui(); });
    eachModule("drawing", [](EngineModule& m) { m.afterLateUpdate(); });
    // 8. Destroys and scene loads.
    flushDestroys();
    // Runs before the test of pendingLoad_, so an asynchronous load that is ready changes the
    // scene in this same frame.
    advanceAsyncLoads();
    if (pendingLoad_) {
        // The request is copied and cleared first, so that a loadScene from a hook of the new
        // scene is kept for the next frame.
        const std::string name = *pendingLoad_;
        pendingLoad_.reset();
        performSceneLoad(name);
    }
    inFrame_ = false;
    if (shutdownRequested_) shutdown();
}

void Engine::advanceAsyncLoads() {
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_ || op->cancelled_; });
    for (auto& op : asyncLoads_) {
        // A load that has shown 0.9 for a frame takes over once it may.
        if (op->progress_ >= 0.9f && op->allowSceneActivation && !pendingLoad_) {
            // Only the request is made here; step() carries it out right after. A plain loadScene
            // already pending this frame keeps this branch from being taken.
            op->done_ = true;
            op->progress_ = 1.0f;
            pendingLoad_ = op->sceneName_;
            continue;
        }
        if (op->progress_ < 0.9f) {
            ++op->framesLoaded_;
            const int n = std::max(1, config_.asyncLoadFrames);
            // With asyncLoadFrames at 3 the progress reads 0.3, 0.6 and 0.9. The last value is set
            // outright, so that rounding cannot keep it below the 0.9 tested above.
            op->progress_ = op->framesLoaded_ >= n ? 0.9f : 0.9f * static_cast<float>(op->framesLoaded_) / n;
        }
    }
    // A scene replaced by an asynchronous load drops the other loads it had started.
    if (pendingLoad_) {
        // A plain loadScene has the same effect, since pendingLoad_ is set either way.
        for (auto& op : asyncLoads_) {
            if (!op->done_) op->cancelled_ = true;
        }
    }
}

void Engine::shutdown() {
    if (shutDown_) return;
    if (inFrame_) {
        // The hooks of this frame still hold the objects that shutting down frees.
        shutdownRequested_ = true;
        return;
    }
    // Comes before the flush, so that settings written in onQuit are saved, and while both scenes
    // are still whole.
    runHook("onQuit", kAllFrameHooks, [](Component& c) { c.onQuit(); });
    settings_->flush();
    unloadScene(*scene_);
    unloadScene(*persistent_);
    shutDown_ = true;
}

void Engine::addModule(EngineModule& module) {
    // A module listed twice would get each call twice a frame.
    if (std::find(modules_.begin(), modules_.end(), &module) == modules_.end()) modules_.push_back(&module);
}

void Engine::removeModule(EngineModule& module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), &module), modules_.end());
}

}  // namespace platform
