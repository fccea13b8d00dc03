#include "app/autoplay/driver.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace tanker::app {

namespace {

using platform::Vec3;

constexpr float kPi = 3.14159265f;

float flatLength(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vec3 flatUnit(Vec3 v) {
    const float l = flatLength(v);
    return l > 1e-5f ? Vec3{v.x / l, 0.0f, v.z / l} : Vec3{0.0f, 0.0f, 1.0f};
}

// Right of a ground direction (y up, +z forward, +x right).
Vec3 rightOf(Vec3 d) {
    return {d.z, 0.0f, -d.x};
}

bool partOf(const platform::GameObject* o, const platform::GameObject& root) {
    for (; o; o = o->parentObject()) {
        if (o == &root) return true;
    }
    return false;
}

// Things worth stopping for; the town's buildings and kerbs are not.
bool worthStopping(const platform::RaycastHit& hit) {
    if (!hit.gameObject) return false;
    for (const platform::GameObject* o = hit.gameObject; o; o = o->parentObject()) {
        const std::string& t = o->tag();
        if (t == "traffic" || t == "civilian" || t == "Human" || t == "pole") return true;
        if (t == "Ground" || t == "Env" || t == "End") return false;
    }
    return hit.rigidbody && !hit.rigidbody->isKinematic();
}

}  // namespace

void Driver::setPath(Vec3 from, std::vector<Vec3> points) {
    path_.clear();
    path_.push_back({from.x, 0.0f, from.z});
    for (Vec3 p : points) {
        if (flatLength(p - path_.back()) > 0.5f) path_.push_back({p.x, 0.0f, p.z});
    }
    segment_ = 0;
    along_ = 0.0f;
    recoveries_ = 0;
    stuckFor_ = 0.0f;
    blockedFor_ = 0.0f;
    reverseFor_ = 0.0f;
}

float Driver::offPath(Vec3 position) const {
    if (!hasPath()) return 0.0f;
    const Vec3 a = path_[segment_];
    const Vec3 b = path_[segment_ + 1];
    const Vec3 d = flatUnit(b - a);
    const Vec3 ap = Vec3{position.x, 0.0f, position.z} - a;
    return std::fabs(ap.x * d.z - ap.z * d.x);
}

bool Driver::arrived(Vec3 position, float within) const {
    return hasPath() && flatLength(path_.back() - position) < within;
}

void Driver::advance(Vec3 position) {
    const Vec3 p{position.x, 0.0f, position.z};
    while (segment_ + 1 < path_.size()) {
        const Vec3 a = path_[segment_];
        const Vec3 b = path_[segment_ + 1];
        const float len = flatLength(b - a);
        const Vec3 d = flatUnit(b - a);
        along_ = std::clamp((p - a).x * d.x + (p - a).z * d.z, 0.0f, len);
        // Corners are cut a little: a truck cannot turn on the node itself.
        const bool last = segment_ + 2 >= path_.size();
        if (!last && (along_ >= len - 0.5f || flatLength(b - p) < 6.0f)) {
            ++segment_;
            along_ = 0.0f;
            continue;
        }
        break;
    }
}

Vec3 Driver::pointAhead(float distance) const {
    std::size_t i = segment_;
    float at = along_ + distance;
    while (i + 1 < path_.size()) {
        const Vec3 a = path_[i];
        const Vec3 b = path_[i + 1];
        const float len = flatLength(b - a);
        const Vec3 d = flatUnit(b - a);
        const bool last = i + 2 >= path_.size();
        if (at <= len || last) {
            const float t = std::min(at, len);
            // The lane offset fades out on the last stretch: the target is on the centre line.
            const float toEnd = last ? len - t : 1e9f;
            const float lane = laneOffset_ * std::clamp(toEnd / 25.0f, 0.0f, 1.0f);
            return a + d * t + rightOf(d) * lane;
        }
        at -= len;
        ++i;
    }
    return path_.back();
}

float Driver::cornerSpeed(Vec3 position) const {
    float limit = cruiseKmh_;
    // Every bend within reach: the sharper and nearer, the slower.
    float dist = flatLength(path_[segment_ + 1] - position);
    for (std::size_t i = segment_ + 1; i + 1 < path_.size() && dist < 120.0f; ++i) {
        const Vec3 in = flatUnit(path_[i] - path_[i - 1]);
        const Vec3 out = flatUnit(path_[i + 1] - path_[i]);
        const float turn = std::acos(std::clamp(in.x * out.x + in.z * out.z, -1.0f, 1.0f));
        const float bendKmh = std::max(12.0f, cruiseKmh_ * (1.0f - turn / (0.6f * kPi)));
        // Braking at about 3 m/s^2 from here to the bend.
        const float v = bendKmh / 3.6f;
        const float reachKmh = std::sqrt(v * v + 2.0f * 3.0f * std::max(0.0f, dist - 8.0f)) * 3.6f;
        limit = std::min(limit, reachKmh);
        dist += flatLength(path_[i + 1] - path_[i]);
    }
    // Slow into the target.
    const float toEnd = flatLength(path_.back() - position);
    limit = std::min(limit, std::max(15.0f, toEnd * 1.2f));
    return limit;
}

platform::VehicleInput Driver::update(const State& s, float obstacle) {
    platform::VehicleInput in;
    if (!hasPath()) {
        in.brake = 1.0f;
        return in;
    }
    advance(s.position);
    const float v = s.speedKmh / 3.6f;
    const float look = std::clamp(6.0f + std::fabs(v) * 0.9f, 6.0f, 22.0f);
    aim_ = pointAhead(look);

    const Vec3 fwd = flatUnit(s.forward);
    const Vec3 to = aim_ - Vec3{s.position.x, 0.0f, s.position.z};
    const float alpha =
        std::atan2(to.x * rightOf(fwd).x + to.z * rightOf(fwd).z, to.x * fwd.x + to.z * fwd.z);

    if (reverseFor_ > 0.0f) {
        // Backing out: steer the other way so the nose swings towards the path.
        reverseFor_ -= s.dt;
        in.throttle = -0.6f;
        in.steer = alpha > 0.0f ? -1.0f : 1.0f;
        return in;
    }

    in.steer = std::clamp(alpha / 0.55f, -1.0f, 1.0f);
    lastSteer_ = in.steer;

    float target = cornerSpeed(s.position);
    // A sharp turn still ahead of the nose: crawl round it.
    target = std::min(target, std::max(8.0f, cruiseKmh_ * (1.0f - std::fabs(alpha) / (0.5f * kPi))));
    if (obstacle < 1e6f) {
        const float gap = std::max(0.0f, obstacle - 4.0f);
        target = std::min(target, std::sqrt(2.0f * 3.5f * gap) * 3.6f);
    }
    const float err = target - s.speedKmh;
    if (err >= 0.0f) {
        in.throttle = std::clamp(err * 0.12f, 0.0f, 1.0f);
    } else if (err < -3.0f || target < 1.0f) {
        in.brake = std::clamp(-err * 0.06f, 0.0f, 1.0f);
        if (target < 1.0f) in.brake = 1.0f;
    }

    // Stuck against something: no progress with the throttle open.
    if (in.throttle > 0.3f && std::fabs(s.speedKmh) < 1.5f) {
        stuckFor_ += s.dt;
    } else {
        stuckFor_ = 0.0f;
    }
    if (stuckFor_ > 3.0f) {
        stuckFor_ = 0.0f;
        reverseFor_ = 2.5f;
        ++recoveries_;
    }
    // A traffic car waits while the truck stands in its volume, and the truck waits for the car:
    // a player backs off, which lets the car drive on a few seconds later.
    if (obstacle < 15.0f && std::fabs(s.speedKmh) < 1.5f) {
        blockedFor_ += s.dt;
    } else {
        blockedFor_ = 0.0f;
    }
    if (blockedFor_ > 6.0f) {
        blockedFor_ = 0.0f;
        reverseFor_ = 3.0f;
        ++recoveries_;
    }
    return in;
}

float Driver::obstacleAhead(Vec3 origin, Vec3 direction, float range, const platform::GameObject& self) {
    const Vec3 dir = flatUnit(direction);
    // A few casts: the first thing worth stopping for counts, anything else is passed through.
    Vec3 from = origin;
    float travelled = 0.0f;
    for (int i = 0; i < 4 && travelled < range; ++i) {
        const auto hit = platform::Physics::sphereCast(from, 1.3f, dir, range - travelled);
        if (!hit) return std::numeric_limits<float>::infinity();
        const float at = travelled + hit->distance;
        if (!partOf(hit->gameObject, self) && worthStopping(*hit)) return at;
        travelled = at + 0.5f;
        from = origin + dir * travelled;
    }
    return std::numeric_limits<float>::infinity();
}

}  // namespace tanker::app
