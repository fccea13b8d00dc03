/*
 * Reads, changes and converts the points of a line. Both accessors check the index first, so a bad
 * one throws AuthoringFault before the list is touched.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/authoring_fault.h"
#include "platform/transform.h"

namespace platform {

namespace {

void checkIndex(std::size_t index, std::size_t count) {
    if (index >= count) {
        throw AuthoringFault("line point " + std::to_string(index) + " past the end of " +
                             std::to_string(count) + " points");
    }
}

}  // namespace

Vec3 LineRenderer::position(std::size_t index) const {
    checkIndex(index, points.size());
    return points[index];
}

void LineRenderer::setPosition(std::size_t index, Vec3 p) {
    checkIndex(index, points.size());
    points[index] = p;
}

// Nothing is cached: each call returns a new list, converted with the transform as it is then.
std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(transform().transformPoint(p));
    return out;
}

}  // namespace platform
