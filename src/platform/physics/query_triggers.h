#pragma once
// Whether a ray, sphere or overlap query sees trigger volumes.

namespace platform {

enum class QueryTriggers { Ignore, Collide };

}  // namespace platform
