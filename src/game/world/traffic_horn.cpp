/*
 * Polls the Traffic on its object and times each hold from zero, since a release resets both
 * timers.
 */
#include "game/world/traffic_horn.h"

#include "game/world/traffic.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace tanker {

void TrafficHorn::onStart() {
    traffic_ = gameObject().requireComponent<Traffic>();
}

void TrafficHorn::onUpdate() {
    if (!traffic_->isStopped) {
        held_ = 0.0f;
        nextHonk_ = -1.0f;
        return;
    }
    if (nextHonk_ < 0.0f) nextHonk_ = patience;
    held_ += time().deltaTime();
    if (held_ < nextHonk_) return;
    // With the defaults it sounds at 6.5, 13.5 and 20.5 s; the 0.1 s floor keeps the due time
    // moving when repeat is zero or negative.
    nextHonk_ += repeat > 0.1f ? repeat : 0.1f;
    horn->play();
    ++honks_;
}

}  // namespace tanker
