#pragma once
// What one physics step produced, held until the step is over and then
// delivered to the components of the objects involved.

#include <vector>

#include "platform/math.h"
#include "platform/physics/contact_point.h"

namespace platform {

class Collider;
class Component;
class Engine;
class GameObject;
class Joint;
class ParticleEmitter;
class Rigidbody;

class PhysicsEvents {
public:
    enum class Phase { Enter, Stay, Exit };

    // One side of a contact: a collider and the body it moves with (null when static).
    struct Side {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
    };
    struct Trigger {
        Phase phase;
        Side a;
        Side b;
    };
    struct Contact {
        Side a;
        Side b;
        // a's velocity minus b's, before the step.
        Vec3 relativeVelocity{0.0f};
        // Seen from a.
        std::vector<ContactPoint> points;
    };
    struct JointBreak {
        Joint* joint;
        float force;
    };
    struct ParticleHit {
        ParticleEmitter* emitter;
        Collider* struck;
    };

    void trigger(Phase phase, Side a, Side b) { triggers_.push_back({phase, a, b}); }
    void contact(Contact c) { contacts_.push_back(std::move(c)); }
    void jointBreak(Joint& joint, float force) { breaks_.push_back({&joint, force}); }
    void particleHit(ParticleEmitter& emitter, Collider& struck) {
        particles_.push_back({&emitter, &struck});
    }
    bool empty() const {
        return triggers_.empty() && contacts_.empty() && breaks_.empty() && particles_.empty();
    }
    void clear();

    // Delivers everything queued, triggers first, then contacts, joint breaks and particle hits.
    void dispatch(Engine& engine);

private:
    void deliverTrigger(Engine& engine, Phase phase, const Side& self, const Side& other);
    void deliverContact(Engine& engine, const Contact& c, bool fromA);

    std::vector<Trigger> triggers_;
    std::vector<Contact> contacts_;
    std::vector<JointBreak> breaks_;
    std::vector<ParticleHit> particles_;
};

}  // namespace platform
