/*
 * Builds a second Bullet world by walking the game world's collision objects once and sorting them
 * into rigid bodies, ghosts for objects without contact response, and plain solids, then puts a
 * raycast vehicle on the truck's copy. The copies share the game's collision shapes, so the game's
 * objects must outlive this world. Each round is followGame and then step: the first writes game
 * poses into the copies, the second simulates and counts contacts. Raw pointers in the lists refer
 * to objects held by owned_, and the destructor empties the world before those are freed.
 */
#include "bare_bullet_world.h"

namespace bench_support {

namespace bt = platform::bullet;

// The wheels stand on solid things only, never on the truck itself or a trigger.
class BareBulletWorld::Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& self)
                : ClosestRayResultCallback(a, b), self_(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // This runs in the broadphase filter, before any shape is tested, so a rejected
                // object cannot hide the road behind it. The truck has to be skipped because the
                // rays start at its own wheel mounts.
                if (other == &self_ || !other->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& self_;
        };
        Callback cb(from, to, self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
        // btRaycastVehicle reads null as a wheel in the air. A hit on a plain collision object,
        // which upcast turns into null, therefore returns the massless ground_ instead.
        return body ? body : &ground_;
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& self_;
    btRigidBody ground_{0.0f, nullptr, nullptr};
};

BareBulletWorld::BareBulletWorld(btDiscreteDynamicsWorld& game, const btRigidBody* truck,
                                 const platform::VehicleSettings& settings, platform::Vec3 truckCenterOfMass)
    : gameTruck_(truck) {
    world_.setGravity(game.getGravity());
    // Bounds are now refreshed for active objects only, so whatever followGame moves must be kept
    // awake.
    world_.setForceUpdateAllAabbs(false);
    world_.getDispatchInfo().m_enableSatConvex = true;
    // Bullet fills a ghost's own pair list through this callback, so it must be set before the
    // first ghost is added.
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);

    const btCollisionObjectArray& objects = game.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* src = objects[i];
        const btBroadphaseProxy* proxy = src->getBroadphaseHandle();
        // An object without a broadphase proxy gets group 1 and a mask with all bits set.
        const int group = proxy ? proxy->m_collisionFilterGroup : 1;
        const int mask = proxy ? proxy->m_collisionFilterMask : -1;
        btCollisionShape* shape = const_cast<btCollisionShape*>(src->getCollisionShape());
        if (const btRigidBody* body = btRigidBody::upcast(src)) {
            const bool kinematic = body->isKinematicObject();
            // Bullet keeps the inverse mass: 0.001 gives 1000, while 0 means immovable and stays 0
            // rather than being divided.
            const btScalar mass = kinematic || body->getInvMass() == 0 ? 0 : 1 / body->getInvMass();
            btVector3 inertia(0, 0, 0);
            if (mass > 0) {
                const btVector3 inv = body->getInvInertiaDiagLocal();
                inertia.setValue(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                                 inv.z() > 0 ? 1 / inv.z() : 0);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = body->getWorldTransform();
            auto copy = std::make_unique<btRigidBody>(info);
            // The flags must be in place before addRigidBody, which treats static and kinematic
            // bodies differently.
            copy->setCollisionFlags(body->getCollisionFlags());
            copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
            copy->setAngularFactor(body->getAngularFactor());
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            copy->setSleepingThresholds(body->getLinearSleepingThreshold(),
                                        body->getAngularSleepingThreshold());
            copy->forceActivationState(kinematic ? DISABLE_DEACTIVATION : body->getActivationState());
            world_.addRigidBody(copy.get(), group, mask);
            // addRigidBody gives a dynamic body the world's gravity, so the body's own value has
            // to be set afterwards.
            if (!kinematic) copy->setGravity(body->getGravity());
            if (body == truck) truck_ = copy.get();
            // Every rigid body is listed and counted by bodies(); followGame picks out the ones it
            // moves.
            mirrors_.push_back({src, copy.get()});
            owned_.push_back(std::move(copy));
        } else if (!src->hasContactResponse()) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(shape);
            ghost->setWorldTransform(src->getWorldTransform());
            ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // A trigger pairs with everything that has a body, and with the ground when it rides on one.
            world_.addCollisionObject(ghost.get(), bt::kTriggerGroup,
                                      bt::kDynamicGroup | bt::kKinematicGroup | bt::kStaticGroup);
            // Riding triggers stay awake so that their bounds follow them. The others sleep and
            // keep the bounds they got on insertion.
            if (bt::rigidbodyOf(src)) {
                ghost->forceActivationState(DISABLE_DEACTIVATION);
                movingGhosts_.push_back({src, ghost.get()});
            } else {
                ghost->setActivationState(ISLAND_SLEEPING);
            }
            ghosts_.push_back(ghost.get());
            owned_.push_back(std::move(ghost));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(src->getWorldTransform());
            copy->setCollisionFlags(src->getCollisionFlags());
            copy->setActivationState(src->getActivationState());
            world_.addCollisionObject(copy.get(), group, mask);
            statics_.push_back(copy.get());
            owned_.push_back(std::move(copy));
        }
    }

    if (truck_) {
        raycaster_ = std::make_unique<Raycaster>(world_, *truck_);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = settings.suspensionStiffness;
        tuning.m_suspensionCompression = settings.suspensionCompressionDamping;
        tuning.m_suspensionDamping = settings.suspensionRelaxationDamping;
        tuning.m_maxSuspensionTravelCm = settings.maxSuspensionTravel * 100.0f;
        tuning.m_frictionSlip = settings.frictionSlip;
        const int n = settings.wheelCount();
        // Each wheel may carry six times its share of the weight: with mass 6000 and 6 wheels,
        // 58860.
        tuning.m_maxSuspensionForce = 6.0f * settings.mass * 9.81f / static_cast<float>(n);
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, truck_, raycaster_.get());
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (int i = 0; i < n; ++i) {
            // Wheels come in pairs: 0 and 1 are the front axle, 2 and 3 sit at rearAxleOffset, 4
            // and 5 one spacing further back. With offset -2 and spacing 1.2, the third axle is at
            // -3.2.
            const int axle = i / 2;
            const float z =
                axle == 0 ? settings.frontAxleOffset
                          : settings.rearAxleOffset - static_cast<float>(axle - 1) * settings.rearAxleSpacing;
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * settings.trackWidth;
            // A Bullet body's origin is its centre of mass, so mounts are shifted to be relative
            // to it.
            const btVector3 mount(x - truckCenterOfMass.x,
                                  settings.wheelConnectionHeight - truckCenterOfMass.y,
                                  z - truckCenterOfMass.z);
            // The reference points into the vehicle's wheel array and may dangle after the next
            // addWheel, so it is used only within this pass.
            btWheelInfo& w =
                vehicle_->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                   settings.suspensionRestLength, settings.wheelRadius, tuning, i < 2);
            w.m_rollInfluence = settings.rollInfluence;
            if (i >= 2)
                vehicle_->applyEngineForce(0.3f * settings.maxEngineForce / static_cast<float>(n - 2), i);
        }
        world_.addAction(vehicle_.get());
    }
}

// The copies and the vehicle are declared after world_ and so die before it; they must leave it
// first. Walking backwards keeps the remaining indices valid as objects are removed.
BareBulletWorld::~BareBulletWorld() {
    if (vehicle_) world_.removeAction(vehicle_.get());
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* o = world_.getCollisionObjectArray()[i];
        if (btRigidBody* b = btRigidBody::upcast(o)) {
            world_.removeRigidBody(b);
        } else {
            world_.removeCollisionObject(o);
        }
    }
}

void BareBulletWorld::followGame() {
    for (const Mirror& m : mirrors_) {
        const auto* src = static_cast<const btRigidBody*>(m.source);
        auto* copy = static_cast<btRigidBody*>(m.copy);
        if (src == gameTruck_) {
            copy->setWorldTransform(src->getWorldTransform());
            copy->setInterpolationWorldTransform(src->getWorldTransform());
            copy->setLinearVelocity(src->getLinearVelocity());
            copy->setAngularVelocity(src->getAngularVelocity());
            // Forces the truck awake, since a sleeping body would not be simulated.
            copy->activate(true);
        } else if (src->isKinematicObject()) {
            // Bullet derives a kinematic body's velocity from its interpolation transform and the
            // new pose, so only the pose is written: 0.1 moved in 0.02 s gives 5 per second.
            copy->setWorldTransform(src->getWorldTransform());
        }
    }
    for (const Mirror& m : movingGhosts_) m.copy->setWorldTransform(m.source->getWorldTransform());
}

int BareBulletWorld::step() {
    // The elapsed time equals the fixed step, so each call runs one substep.
    world_.stepSimulation(0.02f, 1, 0.02f);
    int found = 0;
    btOverlappingPairCache* pairs = world_.getPairCache();
    for (btPairCachingGhostObject* ghost : ghosts_) {
        btBroadphasePairArray& own = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < own.size(); ++i) {
            // The ghost's list records overlapping bounds only. The collision algorithm, and with
            // it the contacts, belongs to the matching pair in the world's cache.
            btBroadphasePair* pair = pairs->findPair(own[i].m_pProxy0, own[i].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            manifolds_.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds_);
            for (int k = 0; k < manifolds_.size(); ++k) {
                if (manifolds_[k]->getNumContacts() > 0) {
                    ++found;
                    // A pair counts once, however many of its manifolds have contacts.
                    break;
                }
            }
        }
    }
    // The dispatcher's list includes the triggers' manifolds, so a trigger touching through one
    // manifold adds 2 to the total.
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++found;
    }
    return found;
}

}  // namespace bench_support
