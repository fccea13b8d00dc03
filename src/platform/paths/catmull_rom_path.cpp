/*
 * Builds a smooth curve through a list of points and reads positions and directions from it by
 * distance along the curve. The constructor filters the points, precomputes the control points and
 * knots of each segment, then walks the curve to fill a table of samples whose distances never
 * fall. A read clamps or wraps its distance, finds the samples around it, interpolates a segment
 * and t, and evaluates the curve there. Callers that move steadily can pass a cursor, so the
 * search starts from the last place found.
 */
#include "platform/paths/catmull_rom_path.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Arc length is read between samples as if the curve's speed were even there, so samples are
// kept close together on long segments.
constexpr float kSampleSpacing = 0.05f;
// A chord of 10 gets about 200 samples; one of 0.5 would get 10 and is raised to 16, so a short
// but bent segment is still measured closely.
constexpr int kMinSamplesPerSegment = 16;
constexpr int kMaxSamplesPerSegment = 4096;

// Knot spacing of the centripetal form: the square root of the distance between points.
float knotGap(const Vec3& a, const Vec3& b) {
    const float gap = std::sqrt(glm::length(b - a));
    // Knots must rise strictly, as blend divides by their differences; coincident points therefore
    // get a gap of 1. Points 4 apart get a gap of 2.
    return gap > 1e-6f ? gap : 1.0f;
}

Vec3 blend(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, bool closed) : closed_(closed) {
    for (const Vec3& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (points_.empty() || glm::length(p - points_.back()) > 1e-5f) points_.push_back(p);
    }
    // A closed path joins its last point to the first by itself, so a repeated first point at the
    // end would add a segment of no length.
    while (closed_ && points_.size() > 1 && glm::length(points_.back() - points_.front()) <= 1e-5f) {
        points_.pop_back();
    }
    // With fewer than two points the segment and sample tables stay empty, which the readers test
    // for.
    if (points_.size() < 2) return;
    for (std::size_t seg = 0; seg < segmentCount(); ++seg) segments_.push_back(makeSegment(seg));
    float distance = 0.0f;
    Vec3 previous = points_.front();
    samples_.push_back({0.0f, 0, 0.0f});
    for (std::size_t s = 0; s < segmentCount(); ++s) {
        const float chord =
            glm::length(point(static_cast<long long>(s) + 1) - point(static_cast<long long>(s)));
        const int count = static_cast<int>(std::clamp(std::ceil(chord / kSampleSpacing),
                                                      static_cast<float>(kMinSamplesPerSegment),
                                                      static_cast<float>(kMaxSamplesPerSegment)));
        for (int i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const Vec3 p = evaluate(s, t);
            distance += glm::length(p - previous);
            previous = p;
            samples_.push_back({distance, s, t});
        }
    }
}

std::size_t CatmullRomPath::segmentCount() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

const Vec3& CatmullRomPath::point(long long index) const {
    const auto n = static_cast<long long>(points_.size());
    // Wraps negative indices too, since % keeps the sign: with 4 points, -1 becomes 3. Needs at
    // least one point.
    return points_[static_cast<std::size_t>(((index % n) + n) % n)];
}

CatmullRomPath::Segment CatmullRomPath::makeSegment(std::size_t segment) const {
    const auto i = static_cast<long long>(segment);
    Segment s;
    s.p1 = point(i);
    s.p2 = point(i + 1);
    if (closed_) {
        s.p0 = point(i - 1);
        s.p3 = point(i + 2);
    } else {
        // Open ends continue straight on, so the curve leaves the first point and reaches the
        // last one without a kink.
        const auto last = static_cast<long long>(points_.size()) - 1;
        // The neighbour is mirrored: with p1 at 0 and p2 at 3, p0 becomes -3.
        s.p0 = i == 0 ? s.p1 * 2.0f - s.p2 : point(i - 1);
        s.p3 = i + 1 == last ? s.p2 * 2.0f - s.p1 : point(i + 2);
    }
    const float t0 = 0.0f;
    s.t1 = t0 + knotGap(s.p0, s.p1);
    s.t2 = s.t1 + knotGap(s.p1, s.p2);
    s.t3 = s.t2 + knotGap(s.p2, s.p3);
    return s;
}

Vec3 CatmullRomPath::evaluate(std::size_t segment, float t) const {
    const Segment& s = segments_[segment];
    const Vec3& p0 = s.p0;
    const Vec3& p1 = s.p1;
    const Vec3& p2 = s.p2;
    const Vec3& p3 = s.p3;
    const float t0 = 0.0f;
    const float t1 = s.t1;
    const float t2 = s.t2;
    const float t3 = s.t3;
    // t from 0 to 1 covers only the knots t1 to t2, so the result is p1 at 0 and p2 at 1, and
    // neighbouring segments meet.
    const float u = t1 + (t2 - t1) * t;
    const Vec3 a1 = blend(p0, p1, t0, t1, u);
    const Vec3 a2 = blend(p1, p2, t1, t2, u);
    const Vec3 a3 = blend(p2, p3, t2, t3, u);
    const Vec3 b1 = blend(a1, a2, t0, t2, u);
    const Vec3 b2 = blend(a2, a3, t1, t3, u);
    return blend(b1, b2, t1, t2, u);
}

float CatmullRomPath::clampDistance(float distance) const {
    const float len = length();
    if (len <= 0.0f || !std::isfinite(distance)) return 0.0f;
    if (!closed_) return std::clamp(distance, 0.0f, len);
    // On a closed length of 10, 23 becomes 3 and -3 becomes 7.
    float d = std::fmod(distance, len);
    if (d < 0.0f) d += len;
    // fmod of a tiny negative value can round up to the full length.
    return d >= len ? 0.0f : d;
}

CatmullRomPath::Location CatmullRomPath::locate(float distance, Cursor& cursor, bool bisect) const {
    // A reader moving along the path finds its place within a few samples of the last one.
    constexpr std::size_t kNearSteps = 8;
    const float d = clampDistance(distance);
    const std::size_t n = samples_.size();
    // The first sample beyond d.
    std::size_t after = std::min(cursor, n);
    std::size_t steps = 0;
    if (!bisect) {
        while (after > 0 && samples_[after - 1].distance > d && steps < kNearSteps) --after, ++steps;
        while (after < n && samples_[after].distance <= d && steps < kNearSteps) ++after, ++steps;
    }
    // The walk may have stopped at its step limit, so its place is checked before use. A far or
    // stale cursor falls through to the binary search; only speed depends on it.
    const bool found = !bisect && (after == 0 || samples_[after - 1].distance <= d) &&
                       (after == n || samples_[after].distance > d);
    if (!found) {
        after = static_cast<std::size_t>(
            std::upper_bound(samples_.begin(), samples_.end(), d,
                             [](float value, const Sample& s) { return value < s.distance; }) -
            samples_.begin());
    }
    cursor = after;
    // A d at the very end has no sample beyond it. Otherwise after is at least 1, because the
    // first sample lies at 0 and d is not negative.
    if (after == n) return {samples_.back().segment, samples_.back().t};
    const Sample& b = samples_[after];
    const Sample& a = samples_[after - 1];
    // The sample before b may end the previous segment; then b's segment starts at t = 0.
    const float ta = a.segment == b.segment ? a.t : 0.0f;
    const float span = b.distance - a.distance;
    // With a at distance 2, t 0.25 and b at distance 2.4, t 0.5, a d of 2.1 gives f 0.25 and t
    // 0.3125.
    const float f = span > 0.0f ? (d - a.distance) / span : 0.0f;
    return {b.segment, ta + (b.t - ta) * f};
}

Vec3 CatmullRomPath::direction(const Location& at) const {
    constexpr float h = 1e-3f;
    // Held inside the segment, so at t = 0 the difference runs from 0 to 0.001 rather than across
    // the join.
    const float lo = std::max(0.0f, at.t - h);
    const float hi = std::min(1.0f, at.t + h);
    const Vec3 d = evaluate(at.segment, hi) - evaluate(at.segment, lo);
    const float len = glm::length(d);
    return len > 0.0f ? d / len : Vec3{0.0f};
}

Vec3 CatmullRomPath::pointAt(float distance) const {
    if (points_.empty()) return Vec3{0.0f};
    if (samples_.empty()) return points_.front();
    const Location at = locate(distance);
    return evaluate(at.segment, at.t);
}

Vec3 CatmullRomPath::directionAt(float distance) const {
    // A path without samples has no direction; callers get a zero vector, not a unit one.
    if (samples_.empty()) return Vec3{0.0f};
    return direction(locate(distance));
}

Vec3 CatmullRomPath::pointAt(float distance, Cursor& cursor) const {
    if (points_.empty()) return Vec3{0.0f};
    if (samples_.empty()) return points_.front();
    const Location at = locate(distance, cursor, false);
    return evaluate(at.segment, at.t);
}

Vec3 CatmullRomPath::directionAt(float distance, Cursor& cursor) const {
    if (samples_.empty()) return Vec3{0.0f};
    return direction(locate(distance, cursor, false));
}

}  // namespace platform
