// The path follower: steady speed along the curve, facing the way it goes,
// pauses that resume where they stopped.

#include "platform/paths/path_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/paths/path_cache.h"
#include "support/engine_fixture.h"

namespace {

using platform::PathFollower;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class PathFollowerTest : public testing_support::EngineFixture {
protected:
    // Puts the points straight on the component instead of using a `pathObject`. Call it before
    // `start()`; tests set further fields, such as `startOffset`, in between.
    PathFollower& follower(std::vector<Vec3> points, bool closed, float speed = 6.0f) {
        auto& f = object("Car").addComponent<PathFollower>();
        f.points = std::move(points);
        f.closed = closed;
        f.speed = speed;
        return f;
    }
    Vec3 position(const PathFollower& f) const { return f.transform().position(); }
    bool logMentions(const std::string& part) {
        for (const std::string& line : engine.log().texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // A bent road: straight, a wide bend, a climb.
    const std::vector<Vec3> road{{0, 0, 0}, {0, 0, 20}, {10, 0, 35}, {30, 4, 40}, {50, 4, 40}};
    // A ring of 60 units' radius.
    std::vector<Vec3> ring() const {
        // The points stand 30 degrees apart, from (0, 0, 60) towards +x. The first is not repeated
        // at the end; `closed` joins the last one back to it.
        std::vector<Vec3> out;
        for (int i = 0; i < 12; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
            out.push_back({60.0f * std::sin(a), 0.0f, 60.0f * std::cos(a)});
        }
        return out;
    }
};

TEST_F(PathFollowerTest, StartsAtItsOffsetAlongThePath) {
    PathFollower& f = follower({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false);
    f.startOffset = 7.0f;
    start();
    frame();
    // 7 units of offset plus one frame of 6/60 = 0.1 units: the first frame already drives.
    EXPECT_NEAR(position(f).z, 7.0f + 6.0f * kFrame, 1e-3f);
}

TEST_F(PathFollowerTest, MovesAtASteadySpeedAlongACurvedPath) {
    PathFollower& f = follower(road, false, 6.0f);
    start();
    Vec3 last = position(f);
    int frames = 0;
    // The cap keeps a follower that never arrives from hanging the test. The road is at least 79
    // units long, so about 800 frames are needed.
    while (!f.reachedEnd() && frames < 10000) {
        frame();
        ++frames;
        // The path's end can cut the last frame short, so that frame is counted but its length is
        // not checked.
        if (f.reachedEnd()) break;
        // Allows 2 percent of 0.1 units, that is 0.002. In a bend the straight line between two
        // positions is a little shorter than the curve.
        EXPECT_NEAR(glm::length(position(f) - last), 6.0f * kFrame, 0.02f * 6.0f * kFrame)
            << "frame " << frames;
        last = position(f);
    }
    EXPECT_NEAR(f.distanceTravelled(), f.pathLength(), 1e-3f);
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, f.pathLength() / 6.0f, 2.0f * kFrame);
}

TEST_F(PathFollowerTest, FacesTheWayItMovesTurnedAndTippedButNeverRolled) {
    PathFollower& f = follower(road, false, 6.0f);
    start();
    frame();
    for (int i = 0; i < 600; ++i) {
        const Vec3 before = position(f);
        // Read before the step, so it is the facing the follower had as it set off; 0.999 allows
        // about 2.6 degrees between it and the move.
        const Vec3 facing = f.transform().forward();
        frame();
        // The final move may have no length, and normalizing a zero vector gives NaN.
        if (f.reachedEnd()) break;
        const Vec3 moved = glm::normalize(position(f) - before);
        EXPECT_GT(glm::dot(facing, moved), 0.999f) << "frame " << i;
        EXPECT_NEAR(f.transform().right().y, 0.0f, 1e-4f) << "the right axis stays level";
    }
}

TEST_F(PathFollowerTest, ClimbingTipsTheNoseUp) {
    PathFollower& f = follower({{0, 0, 0}, {0, 10, 10}, {0, 20, 20}}, false, 2.0f);
    start();
    frame();
    // Rising 10 over 10 is 45 degrees, and the angles are read as 0 to 360, so -45 comes out as
    // 315.
    const Vec3 e = f.transform().eulerAngles();
    EXPECT_NEAR(e.x, 315.0f, 0.01f) << "a positive pitch tips forward downwards, so a climb is -45";
    // A tiny negative roll may read as nearly 360, so it is wrapped to lie around 0 first.
    EXPECT_NEAR(platform::wrapAngle180(e.z), 0.0f, 0.01f);
}

TEST_F(PathFollowerTest, ResumesFromWhereItPausedNotFromTheStart) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    runFor(2.0);
    f.pause(0.0f);
    const Vec3 stopped = position(f);
    const float along = f.pathPosition();
    // Three seconds at this speed would be 30 units; if the paused time were made up on resuming,
    // the one-frame check below would fail.
    runFor(3.0);
    EXPECT_TRUE(f.isPaused());
    EXPECT_EQ(position(f), stopped);

    f.resume();
    EXPECT_FALSE(f.isPaused());
    frame();
    EXPECT_NEAR(glm::length(position(f) - stopped), 10.0f * kFrame, 1e-3f);
    EXPECT_NEAR(f.pathPosition(), along + 10.0f * kFrame, 1e-3f);
}

TEST_F(PathFollowerTest, PauseOfZeroLastsUntilResume) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    frame();
    f.pause(0.0f);
    const float travelled = f.distanceTravelled();
    runFor(60.0);
    EXPECT_TRUE(f.isPaused());
    EXPECT_EQ(f.distanceTravelled(), travelled);
    // Zero seconds left does not mean that the pause is over; `isPaused()` has to be asked.
    EXPECT_EQ(f.pauseSecondsLeft(), 0.0f);
}

TEST_F(PathFollowerTest, TimedPauseResumesByItselfAfterItsTime) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    frame();
    f.pause(1.0f);
    const float travelled = f.distanceTravelled();
    runFor(0.9);
    EXPECT_TRUE(f.isPaused());
    EXPECT_NEAR(f.pauseSecondsLeft(), 0.1f, 1e-3f);
    EXPECT_EQ(f.distanceTravelled(), travelled);
    // Brings the total to 1.1 s against a pause of 1 s, which leaves about 0.1 s of driving, or 1
    // unit.
    runFor(0.2);
    EXPECT_FALSE(f.isPaused());
    // The pause ends within a frame; what is left of that frame is driven.
    EXPECT_NEAR(f.distanceTravelled(), travelled + 10.0f * 0.1f, 10.0f * kFrame);
}

TEST_F(PathFollowerTest, ALaterPauseReplacesAnEarlierOne) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    f.pause(1.0f);
    f.pause(0.0f);
    // Longer than the first pause, so if that one still counted, the follower would be moving
    // again.
    runFor(2.0);
    EXPECT_TRUE(f.isPaused()) << "until resume now";
    f.pause(0.5f);
    runFor(0.6);
    EXPECT_FALSE(f.isPaused());
}

TEST_F(PathFollowerTest, ClosedPathLoops) {
    PathFollower& f = follower(ring(), true, 50.0f);
    start();
    frame();
    const float lap = f.pathLength();
    // Twelve chords of 2 * 60 * sin(15 degrees) = 31 units make about 373, and the curve is no
    // shorter. A lap of zero would turn the run below into nothing.
    ASSERT_GT(lap, 300.0f);
    runFor(lap / 50.0 * 1.5);
    EXPECT_FALSE(f.reachedEnd());
    // The distance travelled runs on over the laps, while `pathPosition()` starts again with each
    // lap. Two frames of slack include the extra frame driven before the run.
    EXPECT_NEAR(f.distanceTravelled(), lap * 1.5f, 50.0f * kFrame * 2.0f);
    EXPECT_NEAR(f.pathPosition(), lap * 0.5f, 50.0f * kFrame * 2.0f);
    EXPECT_LT(f.pathPosition(), lap);
}

TEST_F(PathFollowerTest, OpenPathStopsAtItsEnd) {
    PathFollower& f = follower(road, false, 20.0f);
    start();
    frame();
    ASSERT_GT(f.pathLength(), 60.0f);
    runFor(f.pathLength() / 20.0 + 3.0);
    EXPECT_TRUE(f.reachedEnd());
    const Vec3 end = position(f);
    EXPECT_NEAR(glm::length(end - road.back()), 0.0f, 1e-3f);
    runFor(1.0);
    EXPECT_EQ(position(f), end);
    EXPECT_NEAR(f.distanceTravelled(), f.pathLength(), 1e-3f);
}

TEST_F(PathFollowerTest, NegativeSpeedRunsBackwardsAndFacesTheWayItGoes) {
    PathFollower& f = follower({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false, -5.0f);
    // The far end of a 20-unit path. For a follower going backwards, standing there must not count
    // as having arrived: after one second it is at 20 - 5 = 15.
    f.startOffset = 20.0f;
    start();
    runFor(1.0);
    EXPECT_NEAR(position(f).z, 15.0f, 0.1f);
    EXPECT_NEAR(f.transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(PathFollowerTest, StandsStillAtTimeScaleZeroAndWhileDisabled) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    frame();
    const float travelled = f.distanceTravelled();
    engine.time().setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(f.distanceTravelled(), travelled);
    // Restored first, so that only the disabled state can hold the follower in the next check.
    engine.time().setTimeScale(1.0f);
    f.setEnabled(false);
    frames(60);
    EXPECT_EQ(f.distanceTravelled(), travelled);
    f.setEnabled(true);
    frame();
    EXPECT_GT(f.distanceTravelled(), travelled);
}

TEST_F(PathFollowerTest, TakesItsPointsFromThePathObjectsChildrenInOrder) {
    auto& route = object("Route");
    route.transform().setPosition({100, 0, 0});
    const std::vector<Vec3> local{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    for (std::size_t i = 0; i < local.size(); ++i) {
        // Local places under a route at x = 100. The children are added in the order in which the
        // path should run through them.
        object("P" + std::to_string(i), &route).transform().setLocalPosition(local[i]);
    }
    auto& f = object("Walker").addComponent<PathFollower>();
    f.pathObject = route;
    f.speed = 5.0f;
    start();
    runFor(1.0);
    EXPECT_NEAR(f.transform().position().x, 100.0f, 1e-3f) << "control points are world positions";
    EXPECT_NEAR(f.transform().position().z, 5.0f, 0.1f);
}

TEST_F(PathFollowerTest, WithoutAPathItLogsOneErrorAndStands) {
    auto& f = object("Walker").addComponent<PathFollower>();
    start();
    frames(10);
    // Ten frames and one error: the failure in `onStart` must not be reported again each frame.
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(logMentions("PathFollower on 'Walker' in onStart: empty reference to GameObject"));
    EXPECT_EQ(f.distanceTravelled(), 0.0f);
}

TEST_F(PathFollowerTest, NegativePauseIsRefusedWithAnError) {
    PathFollower& f = follower(ring(), true, 10.0f);
    start();
    f.pause(-2.0f);
    EXPECT_FALSE(f.isPaused());
    EXPECT_TRUE(logMentions("a pause needs 0 or more seconds"));
    // NaN compares as neither below nor above zero, so a plain `seconds < 0` test would let it
    // through.
    f.pause(std::nanf(""));
    EXPECT_FALSE(f.isPaused());
}

}  // namespace

namespace {

class PathSharingTest : public testing_support::EngineFixture {};

TEST_F(PathSharingTest, FollowersOfTheSamePointsShareOnePathAndOthersGetTheirOwn) {
    const std::vector<Vec3> loop{{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}};
    std::vector<Vec3> moved = loop;
    // Sharing must not treat nearly equal points as the same: a thousandth on one coordinate makes
    // another path.
    moved[2].x += 0.001f;
    struct Spec {
        const std::vector<Vec3>* points;
        bool closed;
        float offset;
    };
    // The first three rows differ only in offset and share a path; the open row and the shifted
    // one add two more, which gives the 3 counted below.
    const Spec specs[] = {{&loop, true, 0.0f},
                          {&loop, true, 40.0f},
                          {&loop, true, 80.0f},
                          {&loop, false, 0.0f},
                          {&moved, true, 0.0f}};
    std::vector<PathFollower*> followers;
    for (const Spec& s : specs) {
        auto& f = object("Car").addComponent<PathFollower>();
        f.points = *s.points;
        f.closed = s.closed;
        f.startOffset = s.offset;
        followers.push_back(&f);
    }
    start();
    frame();
    // Addresses are compared, so two equal copies would not pass.
    EXPECT_EQ(&followers[0]->path(), &followers[1]->path());
    EXPECT_EQ(&followers[0]->path(), &followers[2]->path());
    EXPECT_NE(&followers[0]->path(), &followers[3]->path()) << "an open path is another path";
    EXPECT_NE(&followers[0]->path(), &followers[4]->path()) << "so is one through other points";
    EXPECT_EQ(engine.service<platform::PathCache>().size(), 3u);
    // Sharing changes nothing of where each one goes.
    const platform::CatmullRomPath own(loop, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(followers[static_cast<std::size_t>(i)]->transform().position(),
                  own.pointAt(followers[static_cast<std::size_t>(i)]->pathPosition()));
    }
    // The path goes with its last follower.
    for (PathFollower* f : followers) engine.destroy(f->gameObject());
    // `followers` holds plain pointers to components whose objects have been destroyed, so it must
    // not be used from here on.
    frame();
    EXPECT_EQ(engine.service<platform::PathCache>().size(), 0u);
}

}  // namespace
