#include "game/cameras/camera_target.h"

#include <gtest/gtest.h>

#include "game/cameras/camera_fixture.h"

namespace {

using camera_testing::near;
using platform::Vec3;

// Moves its object a step along x every frame.
struct Walker : platform::Component {
    void onUpdate() override { transform().translate({1.0f, 0.0f, 0.0f}, platform::Space::World); }
};

class CameraTargetTest : public camera_testing::CameraFixture {
protected:
    // The looking object comes first in scene order, so it only sees where the walker went this
    // frame because it turns after all per-frame steps.
    CameraTargetTest() : watcher(object("Watcher")), walker(object("Walker")) {
        watcher.transform().setPosition({0.0f, 2.0f, -5.0f});
        looker = &watcher.addComponent<tanker::CameraTarget>();
        walker.addComponent<Walker>();
    }

    Vec3 towardsWalker() {
        return glm::normalize(walker.transform().position() - watcher.transform().position());
    }

    platform::GameObject& watcher;
    platform::GameObject& walker;
    tanker::CameraTarget* looker = nullptr;
};

TEST_F(CameraTargetTest, LooksAtWhereItsTargetIsAfterThisFramesMoves) {
    looker->m_TargetOffset = walker.transform();
    start();
    for (int i = 1; i <= 4; ++i) {
        frame();
        EXPECT_TRUE(near(walker.transform().position(), {static_cast<float>(i), 0.0f, 0.0f}));
        EXPECT_TRUE(near(watcher.transform().forward(), towardsWalker(), 1e-4f)) << "frame " << i;
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(CameraTargetTest, AnUnsetTargetIsOneErrorPerFrameAndTheSceneGoesOn) {
    start();
    frames(3);
    const std::string line = "error: CameraTarget on 'Watcher' in onLateUpdate: empty reference to Transform";
    EXPECT_EQ(engine.log().count(line), 3u);
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_TRUE(near(walker.transform().position(), {3.0f, 0.0f, 0.0f}));
}

}  // namespace
