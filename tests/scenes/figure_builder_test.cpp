// People's figures move for real: walking swings each leg against the other
// and each arm against its leg, and cowering brings the body down with the
// arms raised over the head, back to walking when the fright is over.

#include "scenes/figure_builder.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::Vec3;

class FigureBuilderTest : public testing_support::EngineFixture {
protected:
    // The body parts are built before the animator is added to the same object, and start() comes
    // last, so the animation begins on a complete figure.
    void SetUp() override {
        person = &object("Person");
        tanker::buildFigure(*person, tanker::FigureOutfit::Townsfolk, 3);
        animator = &person->addComponent<platform::Animator>(tanker::figureMoves());
        start();
    }
    // Goes down the path one name at a time: for "Figure/Torso" it finds Figure under the person,
    // then Torso under Figure. A missing name ends the walk and throws, so a renamed part fails
    // with its path in the message.
    platform::Transform& part(const std::string& path) {
        platform::Transform* t = &person->transform();
        std::size_t from = 0;
        while (t && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            t = t->find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        if (!t) throw std::runtime_error("no " + path);
        return *t;
    }
    // Where a hand is: the arm's end, 0.6 m down it.
    Vec3 hand(const std::string& arm) { return part(arm).transformPoint({0.0f, -0.6f, 0.0f}); }
    // The foot is 0.9 m below the leg's own origin. Taking that point into world space makes the
    // leg's swing show up as movement along z.
    Vec3 foot(const std::string& leg) { return part(leg).transformPoint({0.0f, -0.9f, 0.0f}); }

    platform::GameObject* person = nullptr;
    platform::Animator* animator = nullptr;
};

TEST_F(FigureBuilderTest, EverySegmentDrawsAndTheFigureStandsAPersonsHeight) {
    const auto parts = person->getComponentsInChildren<platform::MeshRenderer>();
    EXPECT_EQ(parts.size(), 5u) << "two legs, a body, two arms";
    float top = 0.0f;
    for (const auto* p : parts) {
        const auto& g = *p->mesh.geometry();
        // The bounds are in the mesh's own space, so the top corner is converted to world space
        // before heights are compared.
        top = std::max(top, p->transform().transformPoint(g.boundsMax()).y);
    }
    EXPECT_NEAR(top, tanker::kFigureHeight, 0.15f);
}

TEST_F(FigureBuilderTest, WalkingSwingsLegsAgainstEachOtherAndArmsAgainstLegs) {
    float legsApart = 0.0f;
    int oppositeArm = 0, frames = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        const float left = foot("Figure/LegLeft").z, right = foot("Figure/LegRight").z;
        legsApart = std::max(legsApart, std::fabs(left - right));
        // The arm is measured from the torso and the leg from the person, so that moving or
        // leaning as a whole isn't taken for a swing.
        const float armLeft = hand("Figure/Torso/ArmLeft").z - part("Figure/Torso").position().z;
        const float legLeft = left - person->transform().position().z;
        // As the leg passes under the body its offset is close to zero and the sign says little,
        // so only frames with more than 0.1 m count.
        if (std::fabs(legLeft) > 0.1f) {
            ++frames;
            // The product is negative when arm and leg are on opposite sides, and the comparison
            // then adds 1.
            oppositeArm += (armLeft * legLeft) < 0.0f;
        }
    }
    EXPECT_GT(legsApart, 0.5f) << "a stride";
    ASSERT_GT(frames, 10);
    // Four fifths of the counted frames: with 40 of them, more than 32 must be opposite, which
    // leaves some room for frames where the two are slightly out of step.
    EXPECT_GT(oppositeArm, frames * 8 / 10) << "the left arm swings forward as the left leg goes back";
}

TEST_F(FigureBuilderTest, CoweringCrouchesWithTheArmsOverTheHeadAndWalkingComesBack) {
    frames(10);
    // A point 0.8 m up the torso stands for the head. It is measured on the walking figure, since
    // walking is also what it must return to.
    const float standingHead = part("Figure/Torso").transformPoint({0.0f, 0.8f, 0.0f}).y;
    animator->setBool("isTerrified", true);
    runFor(0.6);
    const float crouchedHead = part("Figure/Torso").transformPoint({0.0f, 0.8f, 0.0f}).y;
    EXPECT_LT(crouchedHead, standingHead - 0.4f) << "down low";
    // Compared with the lowered head, as the hands come down along with the body.
    EXPECT_GT(hand("Figure/Torso/ArmLeft").y, crouchedHead) << "hands above the head";
    EXPECT_GT(hand("Figure/Torso/ArmRight").y, crouchedHead);
    animator->setBool("isTerrified", false);
    runFor(0.6);
    // The walk may be caught at another point of its stride, so the height needs to match only
    // within 0.08 m.
    EXPECT_NEAR(part("Figure/Torso").transformPoint({0.0f, 0.8f, 0.0f}).y, standingHead, 0.08f);
}

}  // namespace
