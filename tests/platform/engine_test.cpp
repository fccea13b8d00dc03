// The engine as a whole: the current engine, its services and modules, shutting down.

#include "platform/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/authoring_fault.h"
#include "platform/engine_module.h"
#include "platform/game_object.h"
#include "recording_component.h"

namespace {

using ::testing::ElementsAre;
using testing_support::Journal;

// Needs a process with no engine alive at its start, so engines made by other tests must be gone
// by then.
TEST(EngineCurrentTest, TheNewestLiveEngineIsCurrentWhateverOrderTheyEndIn) {
    EXPECT_EQ(platform::Engine::currentOrNull(), nullptr);
    EXPECT_THROW(platform::Engine::current(), platform::AuthoringFault);
    auto first = std::make_unique<platform::Engine>();
    auto second = std::make_unique<platform::Engine>();
    EXPECT_EQ(&platform::Engine::current(), second.get());
    // The older engine ends first. The newer one must stay current, and its own end must not bring
    // back a pointer to the older.
    first.reset();
    EXPECT_EQ(&platform::Engine::current(), second.get());
    second.reset();
    EXPECT_EQ(platform::Engine::currentOrNull(), nullptr) << "no dangling current engine";
}

// Services that write down when they go; Audio makes the Ledger it needs.
Journal* g_services = nullptr;
struct Ledger {
    // Services are built with the engine that holds them, which lets one service ask for another.
    explicit Ledger(platform::Engine&) {}
    // Writes through g_services, which must therefore stay set until the engine is gone.
    ~Ledger() { g_services->push_back("ledger gone"); }
    int entries = 0;
};
struct Audio {
    // Asking for the ledger here completes it before this object does. With services ending newest
    // first, the ledger then outlives its user.
    explicit Audio(platform::Engine& e) : ledger(&e.service<Ledger>()) {}
    // Uses the ledger on the way out: it must still be there.
    ~Audio() { g_services->push_back("audio gone, ledger at " + std::to_string(++ledger->entries)); }
    // Owned by the engine, not by this service.
    Ledger* ledger;
};
struct UsesAudioWhenDestroyed : platform::Component {
    void onDestroy() override {
        // Looks the service up without making it; service() would create one and hide that it had
        // already gone.
        if (engine().findService<Audio>()) g_services->push_back("audio still there in onDestroy");
    }
};

TEST(EngineServiceTest, ServicesAreMadeOnceOutliveTheScenesAndGoNewestFirst) {
    Journal seen;
    g_services = &seen;
    {
        // The inner block ends the engine while the journal is still connected, so the teardown
        // entries reach it.
        platform::Engine engine;
        // Looking a service up does not create it.
        EXPECT_EQ(engine.findService<Audio>(), nullptr);
        Audio& audio = engine.service<Audio>();
        EXPECT_EQ(&engine.service<Audio>(), &audio);
        EXPECT_EQ(engine.findService<Audio>(), &audio);
        // The test did not ask for the ledger; it exists because the other service's constructor
        // did.
        EXPECT_EQ(engine.findService<Ledger>(), audio.ledger);
        auto& scene = engine.beginScene("S");
        scene.createObject("A").addComponent<UsesAudioWhenDestroyed>();
        engine.startBuiltScene();
        engine.step(1.0 / 60.0);
    }
    g_services = nullptr;
    EXPECT_THAT(seen,
                ElementsAre("audio still there in onDestroy", "audio gone, ledger at 1", "ledger gone"));
}

struct CountingModule : platform::EngineModule {
    int updates = 0;
    void beforeUpdate() override { ++updates; }
};

class EngineModuleTest : public testing_support::RecordingFixture {};

TEST_F(EngineModuleTest, AModuleIsAddedOnceAndRemovedCleanly) {
    CountingModule m;
    engine.addModule(m);
    // The second add must have no effect, or one frame would count two updates.
    engine.addModule(m);
    frame();
    EXPECT_EQ(m.updates, 1);
    // The module is a local that goes before the fixture's engine, so it must be taken out first.
    engine.removeModule(m);
    frame();
    EXPECT_EQ(m.updates, 1);
}

TEST_F(EngineModuleTest, ModulesAddedWhileModulesRunAreSafeAndRunInTheSamePass) {
    // A service made on first use inside a frame adds itself as a module right then.
    struct Spawner : platform::EngineModule {
        platform::Engine* engine = nullptr;
        // Held by pointer, so each module keeps its address, which the engine works with, while
        // this vector grows.
        std::vector<std::unique_ptr<CountingModule>> made;
        void beforeUpdate() override {
            // Adds modules in the first pass only; later passes leave the list alone.
            if (!made.empty()) return;
            for (int i = 0; i < 20; ++i) {
                made.push_back(std::make_unique<CountingModule>());
                // Changes the engine's module list while that list is being run.
                engine->addModule(*made.back());
            }
        }
    } spawner;
    spawner.engine = &engine;
    engine.addModule(spawner);
    frames(2);
    ASSERT_EQ(spawner.made.size(), 20u);
    // Two updates in two frames: each new module already ran in the pass that added it. Waiting
    // for the next frame would give 1.
    for (auto& m : spawner.made) EXPECT_EQ(m->updates, 2);
    // The modules and the spawner die with this test body, before the engine, so all are removed
    // here.
    for (auto& m : spawner.made) engine.removeModule(*m);
    engine.removeModule(spawner);
}

TEST_F(EngineModuleTest, ShutdownAskedForDuringAFrameHappensAtItsEnd) {
    auto& a = recorder(object("A"), "A");
    recorder(object("B"), "B");
    // Asked for in the middle of the update step. B's update must still run, and quitting and
    // destruction follow once the frame is done.
    a.when("onUpdate", [&] { engine.shutdown(); });
    start();
    frame();
    EXPECT_TRUE(engine.isShutDown());
    EXPECT_THAT(testing_support::entriesOf(journal, "onUpdate"), ElementsAre("A.onUpdate", "B.onUpdate"));
    EXPECT_THAT(testing_support::entriesOf(journal, "onQuit"), ElementsAre("A.onQuit", "B.onQuit"));
    EXPECT_THAT(testing_support::entriesOf(journal, "onDestroy"), ElementsAre("A.onDestroy", "B.onDestroy"));
    // Nothing is recorded after the last object's destruction.
    EXPECT_EQ(journal.back(), "B.onDestroy");
}

}  // namespace
