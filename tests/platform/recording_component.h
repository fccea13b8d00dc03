#pragma once
// A component that writes every hook it receives, with its own name, to a shared
// journal ("A.onStart"), and can be told to do something in a hook. Lifecycle
// tests compare journals.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class RecordingComponent : public platform::Component {
public:
    RecordingComponent(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    // Runs `action` each time `hook` ("onUpdate", ...) arrives, after it is written down.
    void when(const std::string& hook, std::function<void()> action) { actions_[hook] = std::move(action); }
    // Writes a line of its own, for delayed calls and routines.
    void note(const std::string& what) { journal_->push_back(label_ + "." + what); }
    const std::string& label() const { return label_; }
    // Set in onFixedUpdate/onUpdate: what deltaTime read there.
    float fixedDelta = -1.0f;
    float updateDelta = -1.0f;
    bool recordsFixedSteps = true;

    void onCreate() override { hook("onCreate"); }
    void onEnable() override { hook("onEnable"); }
    void onStart() override { hook("onStart"); }
    void onFixedUpdate() override {
        fixedDelta = time().deltaTime();
        if (recordsFixedSteps) hook("onFixedUpdate");
    }
    void onUpdate() override {
        updateDelta = time().deltaTime();
        hook("onUpdate");
    }
    void onLateUpdate() override { hook("onLateUpdate"); }
    void onGui() override { hook("onGui"); }
    void onDisable() override { hook("onDisable"); }
    void onDestroy() override { hook("onDestroy"); }
    void onQuit() override { hook("onQuit"); }

private:
    void hook(const std::string& name) {
        note(name);
        auto it = actions_.find(name);
        if (it != actions_.end()) {
            // A copy: the action may replace itself.
            auto action = it->second;
            action();
        }
    }

    Journal* journal_;
    std::string label_;
    std::map<std::string, std::function<void()>> actions_;
};

// The entries of a journal that end in `.hook` (or all when hook is empty), in order.
inline Journal entriesOf(const Journal& journal, const std::string& hook) {
    Journal out;
    for (const auto& e : journal) {
        if (hook.empty() ||
            (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
             e[e.size() - hook.size() - 1] == '.')) {
            out.push_back(e);
        }
    }
    return out;
}

// The journal outlives the engine: the engine's own end still sends hooks.
struct JournalHolder {
    Journal journal;
};

// An engine fixture with one journal for all recorders.
class RecordingFixture : protected JournalHolder, public EngineFixture {
protected:
    RecordingComponent& recorder(platform::GameObject& o, const std::string& label) {
        auto& r = o.addComponent<RecordingComponent>(journal, label);
        r.recordsFixedSteps = recordFixedSteps;
        return r;
    }
    // Lifecycle tests leave the physics steps out of their journals.
    bool recordFixedSteps = true;
    // Runs one frame and returns what it wrote to the journal.
    Journal frameJournal() {
        const std::size_t before = journal.size();
        frame();
        return Journal(journal.begin() + static_cast<std::ptrdiff_t>(before), journal.end());
    }
};

}  // namespace testing_support
