#pragma once
// Queries of the running engine's physics world (Engine::current()). See
// PhysicsWorld for the same queries on a given engine.

#include <limits>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                float maxDistance = kInfinity,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> overlapSphere(Vec3 centre, float radius,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace platform
