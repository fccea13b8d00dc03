#pragma once
// A scene for the hostile kit and the ambient animators: an engine stepped at
// 1/64 s per frame (exact in binary, so phase boundaries fall on frames), a
// physics world, and helpers to place boxes and bodies in it.

#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace world_testing {

class KitFixture : public testing_support::EngineFixture {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    KitFixture() {
        tanker::GameConstants::resetToInitialValues();
        runner.setFrameTime(kFrame);
    }

    platform::PhysicsWorld& world() { return platform::PhysicsWorld::of(engine); }
    double now() { return engine.time().time(); }

    platform::GameObject& box(const std::string& name, platform::Vec3 position,
                              platform::Vec3 size = {1, 1, 1}) {
        auto& o = object(name);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider>().setSize(size);
        return o;
    }

    // A body that floats where it is put until something pushes it.
    platform::Rigidbody& body(platform::GameObject& o, bool kinematic = false) {
        auto& b = o.addComponent<platform::Rigidbody>();
        b.setKinematic(kinematic);
        b.setUseGravity(false);
        return b;
    }
};

}  // namespace world_testing
