#include "platform/paths/path_follower.h"

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/paths/path_cache.h"
#include "platform/transform.h"

namespace platform {

void PathFollower::pause(float seconds) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        log().error("PathFollower on '" + gameObject().name() + "': a pause needs 0 or more seconds, not " +
                    std::to_string(seconds) + "; it keeps going");
        return;
    }
    paused_ = true;
    // Infinite is as good as until resume().
    pauseLeft_ = std::isinf(seconds) ? 0.0f : seconds;
}

void PathFollower::resume() {
    paused_ = false;
    pauseLeft_ = 0.0f;
}

namespace {

const std::shared_ptr<const CatmullRomPath>& noPath() {
    static const auto empty = std::make_shared<const CatmullRomPath>();
    return empty;
}

}  // namespace

PathFollower::PathFollower() : path_(noPath()) {}

bool PathFollower::reachedEnd() const {
    if (path_->closed() || path_->length() <= 0.0f) return false;
    return speed >= 0.0f ? position_ >= path_->length() : position_ <= 0.0f;
}

void PathFollower::rebuildPath() {
    std::vector<Vec3> controls = points;
    if (controls.empty()) {
        // No points of its own: the path object is required, and an empty reference is a fault.
        const Transform& root = pathObject->transform();
        for (const Transform* child : root.children()) controls.push_back(child->position());
    }
    path_ = engine().service<PathCache>().get(controls, closed);
    cursor_ = 0;
    if (path_->points().size() < 2) {
        log().error("PathFollower on '" + gameObject().name() + "': its path has " +
                    std::to_string(path_->points().size()) +
                    " distinct point(s); it needs at least 2 to move");
    }
    position_ = path_->clampDistance(position_);
}

bool PathFollower::checkedNumbers() {
    if (std::isfinite(speed)) {
        reportedBadNumbers_ = false;
        return true;
    }
    if (!reportedBadNumbers_) {
        log().error("PathFollower on '" + gameObject().name() + "': speed is not a finite number; it stands");
        reportedBadNumbers_ = true;
    }
    return false;
}

void PathFollower::onStart() {
    position_ = std::isfinite(startOffset) ? startOffset : 0.0f;
    rebuildPath();
    if (!path_->points().empty()) place();
}

void PathFollower::onUpdate() {
    if (path_->points().size() < 2 || !checkedNumbers()) return;
    float dt = time().deltaTime();
    if (paused_) {
        if (pauseLeft_ <= 0.0f || pauseLeft_ > dt) {
            if (pauseLeft_ > 0.0f) pauseLeft_ -= dt;
            return;
        }
        // The pause ends inside this frame; the rest of the frame is spent moving.
        dt -= pauseLeft_;
        resume();
    }
    const float before = position_;
    const float step = speed * dt;
    position_ = path_->clampDistance(position_ + step);
    // An open path's end stops the object; a closed one wraps, so the whole step counts.
    travelled_ += path_->closed() ? std::fabs(step) : std::fabs(position_ - before);
    place();
}

void PathFollower::place() {
    transform().setPosition(path_->pointAt(position_, cursor_));
    if (!faceAlongPath) return;
    Vec3 dir = path_->directionAt(position_, cursor_);
    if (speed < 0.0f) dir = -dir;
    // Straight up or down gives no heading; keep the last one rather than spin.
    if (glm::length(dir) < 0.5f || std::fabs(dir.y) > 0.9999f) return;
    transform().setRotation(lookRotation(dir, axis::up));
}

}  // namespace platform
