#pragma once
// The physics world's broadphase. Besides finding the simulation's pairs it keeps, for every
// trigger, the objects whose boxes have come near it: Bullet's incremental pair search hands
// trigger pairs here instead of to the simulation, so a trigger with nothing near costs nothing
// after the step, and the simulation's own pairs stay exactly as they would be without triggers.
// Platform sources only.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace platform {

class TriggerBroadphase : public btDbvtBroadphase {
public:
    TriggerBroadphase();
    TriggerBroadphase(const TriggerBroadphase&) = delete;
    TriggerBroadphase& operator=(const TriggerBroadphase&) = delete;

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The objects near `trigger` whose boxes meet the box [lo, hi], each once, in the order they
    // entered the world. Objects whose boxes have parted from the trigger's are let go.
    void near(const btCollisionObject& trigger, const btVector3& lo, const btVector3& hi,
              std::vector<const btCollisionObject*>& out);

private:
    // Sees every pair the broadphase finds: a trigger pair is noted and goes no further; any other
    // is judged by the filter groups as Bullet would judge it.
    struct Filter : btOverlapFilterCallback {
        explicit Filter(TriggerBroadphase& owner) : owner(owner) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        TriggerBroadphase& owner;
    };

    void note(btBroadphaseProxy* trigger, btBroadphaseProxy* other);

    Filter filter_;
    // Per trigger proxy, the proxies near it by their entry into the world (Bullet's unique ids).
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> near_;
};

}  // namespace platform
