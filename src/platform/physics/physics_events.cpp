#include "platform/physics/physics_events.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// The components there when delivery starts; a hook may add more (the list may grow, never shrink, within a
// frame), which hear nothing of this event.
template <class F>
void deliverTo(Engine& engine, GameObject& object, const char* what, const F& hook) {
    const auto& components = object.components();
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < components.size(); ++i) {
        // A hook may switch its own object off; the rest of it hears nothing more.
        if (!object.activeInHierarchy()) return;
        Component* c = components[i].get();
        if (!c->created() || !c->enabled() || c->destroyPending()) continue;
        engine.guarded(c, what, [&] { hook(*c); });
    }
}

// One side hears it on the collider's object and, when the collider sits on a child, on the body's object.
template <class F>
void deliverToSide(Engine& engine, const PhysicsEvents::Side& side, const char* what, const F& hook) {
    GameObject& own = side.collider->gameObject();
    deliverTo(engine, own, what, hook);
    if (side.body && &side.body->gameObject() != &own) deliverTo(engine, side.body->gameObject(), what, hook);
}

}  // namespace

void PhysicsEvents::clear() {
    triggers_.clear();
    contacts_.clear();
    breaks_.clear();
    particles_.clear();
}

void PhysicsEvents::dispatch(Engine& engine) {
    // Taken out first: nothing a hook does can add to or disturb what is being delivered.
    std::vector<Trigger> triggers;
    std::vector<Contact> contacts;
    std::vector<JointBreak> breaks;
    std::vector<ParticleHit> particles;
    triggers.swap(triggers_);
    contacts.swap(contacts_);
    breaks.swap(breaks_);
    particles.swap(particles_);

    for (const Trigger& t : triggers) {
        deliverTrigger(engine, t.phase, t.a, t.b);
        deliverTrigger(engine, t.phase, t.b, t.a);
    }
    for (const Contact& c : contacts) {
        deliverContact(engine, c, true);
        deliverContact(engine, c, false);
    }
    for (const JointBreak& b : breaks) {
        GameObject& object = b.joint->gameObject();
        deliverTo(engine, object, "onJointBreak", [&](Component& c) { c.onJointBreak(b.force); });
        engine.destroy(*b.joint);
    }
    for (const ParticleHit& p : particles) {
        GameObject& struck = p.struck->gameObject();
        deliverTo(engine, p.emitter->gameObject(), "onParticleCollision",
                  [&](Component& c) { c.onParticleCollision(struck); });
    }
    // The lists come back empty for the next step, keeping their room, unless a hook queued more meanwhile.
    auto giveBack = [](auto& delivered, auto& queue) {
        if (!queue.empty()) return;
        delivered.clear();
        delivered.swap(queue);
    };
    giveBack(triggers, triggers_);
    giveBack(contacts, contacts_);
    giveBack(breaks, breaks_);
    giveBack(particles, particles_);
}

void PhysicsEvents::deliverTrigger(Engine& engine, Phase phase, const Side& self, const Side& other) {
    Collider& arg = *other.collider;
    switch (phase) {
        case Phase::Enter:
            deliverToSide(engine, self, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(arg); });
            break;
        case Phase::Stay:
            deliverToSide(engine, self, "onTriggerStay", [&](Component& c) { c.onTriggerStay(arg); });
            break;
        case Phase::Exit:
            deliverToSide(engine, self, "onTriggerExit", [&](Component& c) { c.onTriggerExit(arg); });
            break;
    }
}

void PhysicsEvents::deliverContact(Engine& engine, const Contact& c, bool fromA) {
    const Side& self = fromA ? c.a : c.b;
    const Side& other = fromA ? c.b : c.a;
    Collision collision{other.collider->gameObject(),
                        other.collider,
                        other.body,
                        fromA ? c.relativeVelocity : -c.relativeVelocity,
                        {}};
    collision.contacts.reserve(c.points.size());
    for (const ContactPoint& p : c.points) {
        if (fromA) {
            collision.contacts.push_back(p);
        } else {
            collision.contacts.push_back({p.point, -p.normal, p.otherCollider, p.thisCollider, p.separation});
        }
    }
    deliverToSide(engine, self, "onCollisionEnter",
                  [&](Component& comp) { comp.onCollisionEnter(collision); });
}

}  // namespace platform
