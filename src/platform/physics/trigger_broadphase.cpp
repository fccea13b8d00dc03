/*
 * Splits the pairs found by Bullet's tree search in two: pairs with a trigger go into per-trigger
 * lists, the rest into the normal pair cache. The lists grow while the broadphase searches and are
 * trimmed only when a trigger is queried or a proxy is destroyed, so between queries they may hold
 * objects that have already moved away.
 */
#include "platform/physics/trigger_broadphase.h"

#include <algorithm>

#include "platform/physics/bullet_access.h"

namespace platform {

namespace {

bool isTrigger(const btBroadphaseProxy* p) {
    return (p->m_collisionFilterGroup & bullet::kTriggerGroup) != 0;
}

// The tree's own volume, the one the pair search compares, so trimming by it agrees with what the
// search will report again.
const btDbvtVolume& leafOf(const btBroadphaseProxy* p) {
    return static_cast<const btDbvtProxy*>(p)->leaf->volume;
}

}  // namespace

TriggerBroadphase::TriggerBroadphase() : filter_(*this) {
    getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

bool TriggerBroadphase::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const bool ta = isTrigger(a);
    const bool tb = isTrigger(b);
    if (ta || tb) {
        // When both are triggers, each is noted in the other's list.
        if (ta) owner.note(a, b);
        if (tb) owner.note(b, a);
        return false;
    }
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

// The list stays sorted by unique id, so a repeated pair is found by binary search: with ids 3, 7,
// 9, noting 7 again changes nothing and 8 goes in before 9.
void TriggerBroadphase::note(btBroadphaseProxy* trigger, btBroadphaseProxy* other) {
    std::vector<btBroadphaseProxy*>& list = near_[trigger];
    auto at = std::lower_bound(
        list.begin(), list.end(), other,
        [](const btBroadphaseProxy* x, const btBroadphaseProxy* y) { return x->m_uniqueId < y->m_uniqueId; });
    if (at != list.end() && *at == other) return;
    list.insert(at, other);
}

void TriggerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // The proxy may be a key, a list entry or both. It has to leave the lists before the base
    // class frees it, because later searches read ids and volumes through these pointers.
    near_.erase(proxy);
    for (auto& [trigger, list] : near_) std::erase(list, proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void TriggerBroadphase::near(const btCollisionObject& trigger, const btVector3& lo, const btVector3& hi,
                             std::vector<const btCollisionObject*>& out) {
    const btBroadphaseProxy* own = trigger.getBroadphaseHandle();
    if (!own) return;
    auto it = near_.find(own);
    if (it == near_.end()) return;
    std::vector<btBroadphaseProxy*>& list = it->second;
    const btDbvtVolume& ownLeaf = leafOf(own);
    // Apart now, they meet again only when one of them moves, and the broadphase notes that.
    std::erase_if(list, [&](const btBroadphaseProxy* p) { return !Intersect(ownLeaf, leafOf(p)); });
    // The query box can be smaller than the trigger's volume, so objects missing it are skipped
    // but stay listed.
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btBroadphaseProxy* p : list) {
        if (Intersect(leafOf(p), box))
            out.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
}

}  // namespace platform
