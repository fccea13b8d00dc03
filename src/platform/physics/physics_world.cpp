/*
 * Keeps a Bullet world matched to the scene's bodies, colliders, joints and emitters, steps it,
 * and queues what happened as events. Collider and joint changes mostly raise flags, and
 * syncTransforms() does the pending work before each step. fixedStep() then simulates, writes
 * poses back to the transforms and collects joint breaks, overlaps, contacts and particle strikes,
 * which dispatchFixedEvents() delivers later. Casts and overlapSphere() place pending colliders
 * first, but do not run the pass that picks up moved transforms.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/body_state.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/joint_state.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_builder.h"
#include "platform/physics/world_queries.h"

namespace platform {

namespace {

// Rays and sweeps reach this far at most: Bullet's broadphase misbehaves on infinite segments.
constexpr float kMaxQueryDistance = 100000.0f;

// Removes the first match and keeps the others in order. A missing item is no error, so callers
// may try a list without knowing whether the item is in it.
template <class T>
void eraseOne(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable cast: finite origin, a direction that is not zero, a positive reach.
bool castSegment(Vec3 origin, Vec3 direction, float maxDistance, Vec3& to, float& reach) {
    // The negated comparison also turns away a NaN distance, while infinity passes and is cut down
    // below.
    if (!finite(origin) || !finite(direction) || !(maxDistance > 0.0f)) return false;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    reach = std::min(maxDistance, kMaxQueryDistance);
    // The direction need not be of unit length: (0, 0, 2) with a distance of 5 ends 5 units away,
    // not 10. The caller needs reach to turn a hit fraction back into a distance.
    to = origin + direction / len * reach;
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static geometry and triggers are re-boxed only when they move.
    impl_->world.setForceUpdateAllAabbs(false);
    // This is a global of Bullet's, shared by all worlds in the process, not a setting of this
    // one.
    gContactAddedCallback = &ShapeBuilder::smoothSeams;
    // Boxes meet mesh triangles face to face (several contact points at once).
    impl_->world.getDispatchInfo().m_enableSatConvex = true;
    engine_.addModule(*this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.removeModule(*this);
    // The engine drops its scenes before its services, so nothing should be left; if something is, it must
    // not hold on to a world that is gone.
    Impl& m = *impl_;
    // Joints go first, because a Bullet constraint refers to its bodies and must leave the world
    // before they do.
    for (Joint* j : m.joints) {
        j->state_->destroy(m.world);
        j->world_ = nullptr;
    }
    for (Collider* c : m.colliders) {
        ColliderState::of(*c).removeOwnObject(m.world);
        c->world_ = nullptr;
    }
    for (Rigidbody* b : m.bodies) {
        b->state_->removeFrom(m.world);
        b->world_ = nullptr;
    }
    // With world_ null, the emitter's onDisable() and destructor no longer call back into this
    // world.
    for (ParticleEmitter* e : m.emitters) e->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    return engine.service<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return bullet::toVec3(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    if (!finite(g)) throw std::invalid_argument("gravity must be finite");
    impl_->world.setGravity(bullet::toBt(g));
    // Bullet keeps gravity per body, and its world setter passes over sleeping ones, so each body
    // is given the new value here.
    for (Rigidbody* b : impl_->bodies) b->state_->applySettings(impl_->world.getGravity());
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// ---- registration ---------------------------------------------------------

Rigidbody* PhysicsWorld::bodyFor(const Collider& c) {
    // The nearest body wins, starting at the collider's own object. Bodies that are not in the
    // world are passed over, so the collider may fall to one further up; null means that none
    // carries it.
    for (const GameObject* o = &c.gameObject(); o; o = o->parentObject()) {
        for (Rigidbody* r : o->getComponents<Rigidbody>()) {
            if (r->inWorld()) return r;
        }
    }
    return nullptr;
}

// Only registers the collider. Its shape and its body are settled in flushPlacement(), so it does
// not matter whether a body or its colliders are added first.
void PhysicsWorld::addCollider(Collider& c) {
    Impl& m = *impl_;
    if (!c.state_) c.state_ = std::make_unique<ColliderState>(c);
    ColliderState& s = *c.state_;
    s.needsPlacement = true;
    s.shapeStale = true;
    c.world_ = this;
    m.colliders.push_back(&c);
    m.placementPending = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& m = *impl_;
    ColliderState& s = *c.state_;
    // Done at once rather than flagged, because the compound must stop using the shape before it
    // is released below.
    if (s.inCompound && s.body && s.body->state_) {
        eraseOne(s.body->state_->children, &c);
        s.body->state_->rebuildShape(m.world);
    }
    s.inCompound = false;
    if (s.object) {
        s.removeOwnObject(m.world);
        // Both lists are tried, since isTrigger() may have changed after the collider was placed.
        eraseOne(m.statics, &c);
        eraseOne(m.triggers, &c);
    }
    // Only now that no compound holds it.
    s.built = {};
    s.body = nullptr;
    m.contacts.forgetCollider(&c, &s);
    eraseOne(m.colliders, &c);
    c.world_ = nullptr;
}

// Sets flags only, so several changes between two flushes cost a single rebuild.
void PhysicsWorld::colliderChanged(Collider& c) {
    ColliderState& s = *c.state_;
    s.shapeStale = true;
    s.needsPlacement = true;
    impl_->placementPending = true;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    Impl& m = *impl_;
    BodyState& s = BodyState::ensure(b);
    b.world_ = this;
    s.applySettings(m.world.getGravity());
    s.placeAt(Pose::of(b.transform()));
    // Forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION: a body that was
    // kinematic and comes back dynamic could otherwise never sleep.
    s.body->forceActivationState(b.isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    s.body->setDeactivationTime(0.0f);
    s.addTo(m.world);
    m.bodies.push_back(&b);
    // Colliders below may belong to this body now rather than to a parent's or to the ground.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) {
        if (c->inWorld()) ColliderState::of(*c).needsPlacement = true;
    }
    m.placementPending = true;
    // Joints that were waiting for this body can now be built.
    m.jointsPending = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    Impl& m = *impl_;
    BodyState& s = *b.state_;
    // Constraints refer to the Bullet body, so they are destroyed before it leaves. The joints
    // themselves stay registered and wait until both ends are in the world again.
    for (Joint* j : m.joints) {
        if (j->state_->involves(&b)) {
            j->state_->destroy(m.world);
            m.jointsPending = true;
        }
    }
    // The former children are placed again at the next flush, under a body further up or as static
    // colliders.
    for (Collider* c : s.children) {
        ColliderState& cs = ColliderState::of(*c);
        cs.inCompound = false;
        cs.body = nullptr;
        cs.needsPlacement = true;
    }
    s.children.clear();
    // Triggers keep their own collision object and are not among the children, so they have to be
    // found by their body.
    for (Collider* c : m.triggers) {
        ColliderState& cs = ColliderState::of(*c);
        if (cs.body != &b) continue;
        cs.body = nullptr;
        cs.needsPlacement = true;
    }
    s.removeFrom(m.world);
    // The Bullet body is kept for a later addBody(), so it is given the empty shape before the
    // compound it pointed to is freed.
    s.body->setCollisionShape(&m.emptyShape);
    s.compound.reset();
    m.contacts.forgetBody(&s);
    eraseOne(m.bodies, &b);
    b.world_ = nullptr;
    m.placementPending = true;
}

void PhysicsWorld::bodyModeChanged(Rigidbody& b) {
    b.state_->applyMode(impl_->world);
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& b) {
    BodyState& s = *b.state_;
    // Bullet takes a body's origin as its centre of mass, so moving that centre means laying out
    // the compound again; other settings do not touch the shape.
    if (b.centerOfMass() != s.builtCenterOfMass) {
        s.rebuildShape(impl_->world);
    } else {
        s.applySettings(impl_->world.getGravity());
    }
    s.body->activate(true);
}

void PhysicsWorld::addJoint(Joint& j) {
    if (!j.state_) j.state_ = std::make_unique<JointState>();
    j.world_ = this;
    impl_->joints.push_back(&j);
    impl_->jointsPending = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    j.state_->destroy(impl_->world);
    eraseOne(impl_->joints, &j);
    j.world_ = nullptr;
}

void PhysicsWorld::jointChanged(Joint& j) {
    // Dropping the constraint is enough: the next sync builds a new one from the poses of that
    // moment, unless the joint is broken.
    j.state_->destroy(impl_->world);
    impl_->jointsPending = true;
}

void PhysicsWorld::addEmitter(ParticleEmitter& e) {
    e.world_ = this;
    impl_->emitters.push_back(&e);
}

void PhysicsWorld::removeEmitter(ParticleEmitter& e) {
    eraseOne(impl_->emitters, &e);
    e.world_ = nullptr;
}

// ---- keeping Bullet in step with the scene -------------------------------------

void PhysicsWorld::flushPlacement() {
    Impl& m = *impl_;
    if (!m.placementPending) return;
    m.placementPending = false;
    // Lives until the end of the call, so that shapes handed over by refreshShape() outlast the
    // compounds that may still use them until the rebuild below.
    std::vector<BuiltShape> retired;
    std::vector<Rigidbody*> dirty;
    // Lists each body once: ten changed colliders on one body lead to one rebuild.
    auto markDirty = [&](Rigidbody* b) {
        if (b && std::find(dirty.begin(), dirty.end(), b) == dirty.end()) dirty.push_back(b);
    };
    for (Collider* c : m.colliders) {
        ColliderState& s = ColliderState::of(*c);
        if (!s.needsPlacement) continue;
        s.needsPlacement = false;
        // The collider is first taken out of wherever it was, using the state from its last
        // placement, and only then assigned anew.
        if (s.inCompound && s.body && s.body->state_) {
            eraseOne(s.body->state_->children, c);
            markDirty(s.body);
        }
        s.inCompound = false;
        if (s.object) {
            s.removeOwnObject(m.world);
            eraseOne(m.statics, c);
            eraseOne(m.triggers, c);
        }
        s.refreshShape(retired);
        Rigidbody* target = bodyFor(*c);
        s.body = target;
        // Without a shape, as for a mesh with no triangles, the collider keeps its body on record
        // but enters neither a compound nor the world.
        if (!s.built.shape) continue;
        // Solid colliders under a body become part of its compound. Triggers, and colliders with
        // no body, get an object of their own.
        if (target && !c->isTrigger()) {
            target->state_->children.push_back(c);
            s.inCompound = true;
            markDirty(target);
        } else {
            s.addOwnObject(m.world);
            (c->isTrigger() ? m.triggers : m.statics).push_back(c);
        }
    }
    for (Rigidbody* b : dirty) b->state_->rebuildShape(m.world);
    m.jointsPending = m.jointsPending || !dirty.empty();
}

void PhysicsWorld::syncFromTransforms() {
    Impl& m = *impl_;
    for (Rigidbody* b : m.bodies) {
        BodyState& s = *b->state_;
        const Pose pose = Pose::of(b->transform());
        // lastPose is the pose last exchanged with the transform, so a difference means that
        // something else moved the object. Without this check every body would be reset and woken
        // at each step.
        if (pose == s.lastPose) continue;
        s.lastPose = pose;
        const btTransform t = s.bodyTransformFor(pose);
        s.body->setWorldTransform(t);
        // A kinematic body keeps its old interpolation transform: Bullet works out its velocity
        // from the gap between the two, which lets a moving platform carry or push things.
        if (b->isKinematic()) continue;
        // Set from game code: a teleport, velocity kept.
        s.body->setInterpolationWorldTransform(t);
        s.body->activate(true);
        m.world.updateSingleAabb(s.body.get());
    }
    for (Collider* c : m.statics) ColliderState::of(*c).followTransform(m.world);
    for (Collider* c : m.triggers) ColliderState::of(*c).followTransform(m.world);
}

// The order is needed: colliders are given to their bodies, the bodies are moved to their
// transforms, and only then do joints take their rest pose from them.
void PhysicsWorld::syncTransforms() {
    flushPlacement();
    syncFromTransforms();
    createPendingJoints();
}

void PhysicsWorld::createPendingJoints() {
    Impl& m = *impl_;
    if (!m.jointsPending) return;
    // A joint that still lacks a body stays without a constraint and is tried again once
    // something, such as addBody(), raises the flag.
    m.jointsPending = false;
    for (Joint* j : m.joints) {
        if (!j->state_->constraint && !j->broken_) j->buildConstraint();
    }
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* b : impl_->bodies) {
        BodyState& s = *b->state_;
        // Kinematic bodies follow their transform, so nothing is written the other way.
        if (b->isKinematic()) continue;
        const Pose pose = s.objectPose();
        Transform& t = b->transform();
        t.setPosition(pose.position);
        t.setRotation(pose.rotation);
        // As read back: the transform may round what it was given.
        s.lastPose = Pose::of(t);
    }
}

void PhysicsWorld::checkJoints() {
    Impl& m = *impl_;
    for (Joint* j : m.joints) {
        JointState& s = *j->state_;
        if (!s.constraint) continue;
        j->currentForce_ = bullet::toVec3(s.feedback.m_appliedForceBodyA);
        j->currentTorque_ = bullet::toVec3(s.feedback.m_appliedTorqueBodyA);
        const float force = glm::length(j->currentForce_);
        const float torque = glm::length(j->currentTorque_);
        // Force takes precedence in the report. With limits of 100 and 10, a force of 120 and a
        // torque of 15 report 120, while a force of 80 with the same torque reports 15.
        const bool byForce = force > j->breakForce_;
        if (!byForce && !(torque > j->breakTorque_)) continue;
        // Only the constraint goes now. The joint stays in the list being walked, and its
        // component is destroyed when the event is delivered.
        s.destroy(m.world);
        j->broken_ = true;
        m.events.jointBreak(*j, byForce ? force : torque);
    }
}

void PhysicsWorld::simulateParticles(float dt) {
    Impl& m = *impl_;
    std::vector<Collider*> struck;
    const Vec3 g = gravity();
    for (ParticleEmitter* e : m.emitters) {
        struck.clear();
        e->simulate(*this, dt, g, struck);
        // Strikes are queued rather than delivered, so no hook can change the emitter list during
        // this loop.
        for (Collider* c : struck) m.events.particleHit(*e, *c);
    }
}

// ---- the step -------------------------------------------------------------

void PhysicsWorld::fixedStep(double dt) {
    Impl& m = *impl_;
    const float step = static_cast<float>(dt);
    // A step that is zero, negative or NaN does nothing and is not counted.
    if (!(step > 0.0f)) return;
    ++steps_;
    syncTransforms();
    for (Rigidbody* b : m.bodies) {
        BodyState& s = *b->state_;
        // Saved before damping and solving, because by the time contacts are scanned the solver
        // has already changed the speed of impact.
        s.velocityBeforeStep = s.body->getLinearVelocity();
        s.applyDamping(step);
    }
    // The solver fills in feedback only for constraints it solves. Without the reset, a joint
    // between sleeping bodies would go on showing the force of an earlier step.
    for (Joint* j : m.joints) {
        btJointFeedback& f = j->state_->feedback;
        f.m_appliedForceBodyA.setZero();
        f.m_appliedTorqueBodyA.setZero();
        f.m_appliedForceBodyB.setZero();
        f.m_appliedTorqueBodyB.setZero();
    }
    // The substep is as long as the step itself, so Bullet runs exactly one and carries no time
    // over.
    m.world.stepSimulation(step, 1, step);
    writeBack();
    checkJoints();
    // Triggers carried by a body have moved with the write-back, so their objects must catch up
    // before overlaps are scanned.
    for (Collider* c : m.triggers) ColliderState::of(*c).followTransform(m.world);
    // Face clipping pays for resting contacts, not for yes-or-no overlap tests.
    m.world.getDispatchInfo().m_enableSatConvex = false;
    m.contacts.scanTriggers(m.world, m.broadphase, m.triggers, m.events);
    m.world.getDispatchInfo().m_enableSatConvex = true;
    m.contacts.scanContacts(m.dispatcher, m.events);
    // Particles come last, so their paths are tested against the poses this step produced.
    simulateParticles(step);
}

void PhysicsWorld::dispatchFixedEvents() {
    impl_->events.dispatch(engine_);
}

void PhysicsWorld::sceneLoaded() {
    // Queued events hold raw pointers to components that may have gone with the previous scene, so
    // they are dropped undelivered.
    impl_->events.clear();
}

// ---- queries --------------------------------------------------------------

namespace {

std::optional<RaycastHit> toRaycastHit(const std::optional<WorldQueries::Hit>& h, float reach) {
    if (!h) return std::nullopt;
    RaycastHit out;
    out.collider = h->collider;
    out.rigidbody = ColliderState::of(*h->collider).body;
    out.gameObject = &h->collider->gameObject();
    out.point = h->point;
    out.normal = h->normal;
    // The fraction runs from 0 to 1 along the segment actually cast: 0.25 of a reach of 40 is 10.
    out.distance = h->fraction * reach;
    return out;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                QueryTriggers triggers, const Rigidbody* ignore) {
    Vec3 to;
    float reach = 0.0f;
    if (!castSegment(origin, direction, maxDistance, to, reach)) return std::nullopt;
    flushPlacement();
    QueryFilter filter{triggers == QueryTriggers::Collide, ignore, nullptr};
    return toRaycastHit(WorldQueries::ray(impl_->world, origin, to, filter), reach);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, QueryTriggers triggers,
                                                   const Rigidbody* ignore) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return std::nullopt;
    // A sphere without size is a ray, so it takes that path instead of sweeping a degenerate
    // shape.
    if (radius == 0.0f) return raycast(origin, direction, maxDistance, triggers, ignore);
    Vec3 to;
    float reach = 0.0f;
    if (!castSegment(origin, direction, maxDistance, to, reach)) return std::nullopt;
    flushPlacement();
    QueryFilter filter{triggers == QueryTriggers::Collide, ignore, nullptr};
    return toRaycastHit(WorldQueries::sphere(impl_->world, radius, origin, to, filter), reach);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, QueryTriggers triggers) {
    // Unlike sphereCast(), a radius of zero finds nothing here.
    if (!finite(centre) || !(radius > 0.0f) || !std::isfinite(radius)) return {};
    flushPlacement();
    QueryFilter filter{triggers == QueryTriggers::Collide, nullptr, nullptr};
    // Only yes or no matters here, as in the trigger scan, so face clipping is off for the test
    // and must be back on for the next step.
    impl_->world.getDispatchInfo().m_enableSatConvex = false;
    auto found = WorldQueries::overlap(impl_->world, centre, radius, filter);
    impl_->world.getDispatchInfo().m_enableSatConvex = true;
    return found;
}

std::optional<PhysicsWorld::ParticleStrike> PhysicsWorld::particleHit(const ParticleEmitter& e, Vec3 from,
                                                                      Vec3 to, bool triggers) {
    // A particle that did not move has no segment to cast.
    if (from == to) return std::nullopt;
    // The emitter's object is passed as well as the body, since there may be no body above it.
    QueryFilter filter{triggers, e.gameObject().getComponentInParent<Rigidbody>(), &e.gameObject()};
    const auto hit = WorldQueries::ray(impl_->world, from, to, filter);
    if (!hit || !hit->collider) return std::nullopt;
    return ParticleStrike{hit->collider, hit->point, hit->normal};
}

}  // namespace platform
