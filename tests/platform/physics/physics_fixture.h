/*
 * A test builds its objects with the helpers, calls start and then advances time with steps, which
 * feeds the engine one fixed time step per frame so that step numbers can be worked out by hand.
 * Recorders placed on objects append to the one journal held by the fixture, so the order of its
 * lines across objects is the order in which the hooks ran. Contact and break-force details that
 * do not fit in a line are kept in the recorder itself.
 */
#pragma once
// A scene for physics tests: exactly one physics step per frame, helpers to
// put boxes and volumes in it, and a component that writes down every
// physics event it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace physics_testing {

using Journal = std::vector<std::string>;

// Writes "<label>.<event>(<other object>)" for each physics event.
class PhysicsRecorder : public platform::Component {
public:
    PhysicsRecorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void onTriggerEnter(platform::Collider& other) override { note("enter", other); }
    void onTriggerStay(platform::Collider& other) override { note("stay", other); }
    void onTriggerExit(platform::Collider& other) override { note("exit", other); }
    void onCollisionEnter(const platform::Collision& c) override {
        journal_->push_back(label_ + ".collision(" + c.gameObject.name() + ")");
        collisions.push_back(c);
    }
    void onJointBreak(float force) override {
        journal_->push_back(label_ + ".jointBreak");
        breakForces.push_back(force);
    }
    void onParticleCollision(platform::GameObject& struck) override {
        journal_->push_back(label_ + ".particle(" + struck.name() + ")");
    }

    std::vector<platform::Collision> collisions;
    std::vector<float> breakForces;

private:
    void note(const char* what, platform::Collider& other) {
        journal_->push_back(label_ + "." + what + "(" + other.gameObject().name() + ")");
    }

    // Not owned: it points at the fixture's journal, which has to outlive the recorder.
    Journal* journal_;
    std::string label_;
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    // Expected step numbers in the tests rest on this value: at 5 m/s a body covers 0.1 m per
    // step.
    static constexpr double kStep = 0.02;

    platform::PhysicsWorld& world() { return platform::PhysicsWorld::of(engine); }

    // Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kStep);
    }

    // A static slab whose top face is the plane y = 0.
    platform::GameObject& ground(const std::string& name = "Ground") {
        auto& g = object(name);
        g.setTag("Ground");
        // The slab is 1 m thick, so a centre at -0.5 puts its top at 0.
        g.transform().setPosition({0.0f, -0.5f, 0.0f});
        g.addComponent<platform::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        return g;
    }

    platform::GameObject& box(const std::string& name, platform::Vec3 position,
                              platform::Vec3 size = {1, 1, 1}) {
        auto& o = object(name);
        o.transform().setPosition(position);
        o.addComponent<platform::BoxCollider>().setSize(size);
        return o;
    }

    // With the defaults the body is dynamic and falls; call it before start, or set the flags
    // again later.
    platform::Rigidbody& body(platform::GameObject& o, bool kinematic = false, bool gravity = true) {
        auto& b = o.addComponent<platform::Rigidbody>();
        b.setKinematic(kinematic);
        b.setUseGravity(gravity);
        return b;
    }

    platform::GameObject& volume(const std::string& name, platform::Vec3 position, platform::Vec3 size) {
        auto& o = box(name, position, size);
        // The pointer is used unchecked because box has just added the collider. Without a later
        // call to body the volume is static.
        o.getComponent<platform::BoxCollider>()->setTrigger(true);
        return o;
    }

    PhysicsRecorder& record(platform::GameObject& o, const std::string& label) {
        return o.addComponent<PhysicsRecorder>(journal, label);
    }

    Journal journal;
};

}  // namespace physics_testing
