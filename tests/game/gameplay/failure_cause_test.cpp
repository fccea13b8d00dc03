// Why a level failed, as the failure panel says it: the cause travels with the
// failure from where it is raised, the first failure's cause is the one shown,
// and a failure without a cause adds no line.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/state/level_failure.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using tanker::FailureCause;
using tanker::GameConstants;
using tanker::LevelFailure;

// Fails a running level in several ways and checks that the failure panel, the manager's cause and
// the text line agree. A case either calls the manager directly or raises a failure through global
// state, which the manager picks up in a later frame, so such a case steps the scene before the
// checks. Each case is run by one shared test body. Two further tests check that the scene's start
// clears a leftover cause, and which text belongs to which cause.
struct CauseCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // Fails the level in the way the case names, and steps until the failure shows.
    std::function<void(GameplayScene&, tanker::GamePlayManager&)> fail;
    // For a failure that names no cause this is None, and the line below is then the empty string,
    // not null.
    FailureCause cause;
    const char* line;
};

// GoogleTest finds this by its name and namespace. Without it a failing case would be printed as
// the raw bytes of the struct, because std::function has no printable form.
void PrintTo(const CauseCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is mixed in here and not in GameplayScene, so that plain TEST_F tests
// can still use the scene.
class FailureCauseTest : public GameplayScene, public testing::WithParamInterface<CauseCase> {
public:
    // Public because the lambdas in the case list are not members of the fixture and reach the
    // stepping only through this.
    void framesFor(int n) { frames(n); }
    void fuelRunsOut() {
        // The gauge follows the truck from 2.5 s on; three seconds after it reads empty the level fails.
        playerVehicle()->setFuel(0.0f);
        // The limit only keeps a level that never fails from running on. Reaching it is not
        // reported here; the panel check in the test body catches it.
        runner.runUntil([&] { return levelFailPanel->activeSelf(); }, 60 * 8);
    }
};

TEST_P(FailureCauseTest, TheFailurePanelSaysWhy) {
    const CauseCase& c = GetParam();
    // Driving has to start before the failure: the scene's start clears both the flag and the
    // raised cause, so anything raised earlier would be lost.
    startDriving();
    frames(2);
    c.fail(*this, *gpm);
    // Stops the test here if nothing failed, since the cause and the text mean nothing without the
    // panel.
    ASSERT_TRUE(levelFailPanel->activeSelf());
    EXPECT_EQ(gpm->failureCause(), c.cause);
    EXPECT_EQ(failCauseText->text, c.line);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailureCauseTest,
                         testing::Values(CauseCase{"TheTankRunsDry",
                                                   [](GameplayScene& s, tanker::GamePlayManager&) {
                                                       // The downcast holds because these cases are run
                                                       // only by FailureCauseTest, which passes itself as
                                                       // the scene.
                                                       static_cast<FailureCauseTest&>(s).fuelRunsOut();
                                                   },
                                                   FailureCause::OutOfFuel, "The tank ran dry."},
                                         CauseCase{"APedestrianRaisesTheFlag",
                                                   [](GameplayScene& s, tanker::GamePlayManager&) {
                                                       // Raising only leaves the cause and the flag behind.
                                                       // The panel appears once the manager has seen them,
                                                       // hence the one frame.
                                                       LevelFailure::raise(FailureCause::Pedestrian);
                                                       static_cast<FailureCauseTest&>(s).framesFor(1);
                                                   },
                                                   FailureCause::Pedestrian, "You hit a pedestrian."},
                                         CauseCase{"TheChainRaisesTheFlag",
                                                   [](GameplayScene& s, tanker::GamePlayManager&) {
                                                       LevelFailure::raise(FailureCause::ChainBroke);
                                                       static_cast<FailureCauseTest&>(s).framesFor(1);
                                                   },
                                                   FailureCause::ChainBroke, "The chain broke."},
                                         CauseCase{"TheFlagWithoutACause",
                                                   [](GameplayScene& s, tanker::GamePlayManager&) {
                                                       // Sets the flag alone and goes round raise(), so the
                                                       // level still fails but the text line stays empty.
                                                       GameConstants::isLevelFail = true;
                                                       static_cast<FailureCauseTest&>(s).framesFor(1);
                                                   },
                                                   FailureCause::None, ""},
                                         CauseCase{"TheFirstCauseStays",
                                                   [](GameplayScene& s, tanker::GamePlayManager& gpm) {
                                                       // TimeUp comes first. The later Pedestrian and
                                                       // CargoBox must not replace it, whether they come
                                                       // through the flag or by a direct call, and two
                                                       // frames give the raised one time to be noticed.
                                                       gpm.failLevel(FailureCause::TimeUp);
                                                       LevelFailure::raise(FailureCause::Pedestrian);
                                                       gpm.failLevel(FailureCause::CargoBox);
                                                       static_cast<FailureCauseTest&>(s).framesFor(2);
                                                   },
                                                   FailureCause::TimeUp, "Time ran out."},
                                         CauseCase{"GameOverItselfNamesNone",
                                                   [](GameplayScene& s, tanker::GamePlayManager& gpm) {
                                                       gpm.GameOver();
                                                       static_cast<FailureCauseTest&>(s).framesFor(1);
                                                   },
                                                   FailureCause::None, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayScene, ARaisedCauseIsForgottenWhenTheNextLevelStarts) {
    LevelFailure::raise(FailureCause::ChainBroke);
    // Lowers the flag by hand so that only the cause is left over. With the flag still up, the
    // test could not tell a stale cause from a pending failure.
    GameConstants::isLevelFail = false;
    startDriving();
    frames(2);
    EXPECT_EQ(LevelFailure::raised(), FailureCause::None) << "the scene's start clears it with the flag";
    EXPECT_FALSE(levelFailPanel->activeSelf());
}

// The text of CargoBox and Accident is checked only here, because no case above ends with either
// on the panel. A new cause needs its own row in this table.
TEST(FailureLineTest, EveryCauseHasItsLineAndNoneHasNone) {
    const std::pair<FailureCause, const char*> lines[] = {
        {FailureCause::TimeUp, "Time ran out."},
        {FailureCause::OutOfFuel, "The tank ran dry."},
        {FailureCause::Pedestrian, "You hit a pedestrian."},
        {FailureCause::CargoBox, "A cargo box fell off the truck."},
        {FailureCause::ChainBroke, "The chain broke."},
        {FailureCause::Accident, "The truck crashed."},
        {FailureCause::None, ""}};
    for (const auto& [cause, line] : lines) EXPECT_EQ(tanker::failureLine(cause), line);
}

}  // namespace
}  // namespace gameplay_testing
