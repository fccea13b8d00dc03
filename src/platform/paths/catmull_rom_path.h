#pragma once
// A smooth curve through control points (centripetal Catmull-Rom, which
// never loops or overshoots between unevenly spaced points), read by
// distance along it so that a mover at a steady speed really is steady.

#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace platform {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Repeated neighbouring points are dropped (they have no direction); a closed path runs from
    // the last point back to the first.
    CatmullRomPath(std::vector<Vec3> points, bool closed);

    bool closed() const { return closed_; }
    // Control points after dropping repeats.
    const std::vector<Vec3>& points() const { return points_; }
    float length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }

    // A distance brought onto the path: wrapped on a closed one, clamped to [0, length] on an open one.
    float clampDistance(float distance) const;
    // The point at `distance` along the path from its first point (brought onto the path first).
    Vec3 pointAt(float distance) const;
    // The unit direction of travel at `distance`; zero for a path of fewer than two points.
    Vec3 directionAt(float distance) const;

    // The same readings for a reader that moves a little at a time: the search for `distance`
    // starts at `cursor` (where the last reading was found) and leaves it at this one. Any cursor
    // gives the same answer; a near one finds it in a step or two.
    using Cursor = std::size_t;
    Vec3 pointAt(float distance, Cursor& cursor) const;
    Vec3 directionAt(float distance, Cursor& cursor) const;

private:
    struct Sample {
        float distance = 0.0f;
        std::size_t segment = 0;
        float t = 0.0f;
    };
    struct Location {
        std::size_t segment = 0;
        float t = 0.0f;
    };

    // One stretch between two control points: its four points and knots, worked out once.
    struct Segment {
        Vec3 p0{0.0f}, p1{0.0f}, p2{0.0f}, p3{0.0f};
        float t1 = 0.0f, t2 = 0.0f, t3 = 0.0f;
    };

    std::size_t segmentCount() const;
    Segment makeSegment(std::size_t segment) const;
    const Vec3& point(long long index) const;
    Vec3 evaluate(std::size_t segment, float t) const;
    Location locate(float distance) const {
        Cursor cursor = samples_.size();
        return locate(distance, cursor, true);
    }
    // By bisection, or (without `bisect`) outwards from the cursor, by bisection only when the
    // cursor is not close.
    Location locate(float distance, Cursor& cursor, bool bisect) const;
    Vec3 direction(const Location& at) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    // Arc length at evenly spaced curve parameters, for reading by distance.
    std::vector<Sample> samples_;
    std::vector<Segment> segments_;
};

}  // namespace platform
