#pragma once
// The anchor for the physics world's cost: a plain Bullet world holding the same bodies as a running
// gameplay scene (the same shapes, poses, masses and filter groups; the truck on a raycast vehicle;
// triggers as ghost objects), stepped the way a program that used Bullet directly would step it.
// Before each step it takes the poses of everything that moves from the game's world, so that both
// worlds meet the same contacts and overlaps.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/physics/bullet_access.h"
#include "platform/vehicle/vehicle_settings.h"

namespace bench_support {

class BareBulletWorld {
public:
    // `truck` is the game's chassis (driven here by a raycast vehicle with `settings`), or null.
    BareBulletWorld(btDiscreteDynamicsWorld& game, const btRigidBody* truck,
                    const platform::VehicleSettings& settings, platform::Vec3 truckCenterOfMass);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // Moves kinematic bodies, moving triggers and the truck to where the game has them.
    void followGame();
    // One 0.02 s step, then what a program would read back: each trigger's touching overlaps and
    // each manifold with contacts. Returns their count, so that the work cannot be left out.
    int step();

    int bodies() const { return static_cast<int>(mirrors_.size()); }
    int triggers() const { return static_cast<int>(ghosts_.size()); }
    int statics() const { return static_cast<int>(statics_.size()); }

private:
    struct Mirror {
        const btCollisionObject* source;
        btCollisionObject* copy;
    };
    class Raycaster;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btGhostPairCallback ghostPairs_;

    std::vector<std::unique_ptr<btCollisionObject>> owned_;
    std::vector<Mirror> mirrors_;  // kinematic bodies and the truck
    std::vector<Mirror> movingGhosts_;
    std::vector<btPairCachingGhostObject*> ghosts_;
    std::vector<btCollisionObject*> statics_;
    btRigidBody* truck_ = nullptr;
    const btRigidBody* gameTruck_ = nullptr;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

}  // namespace bench_support
