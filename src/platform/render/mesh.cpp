/*
 * Turns the sizes given to each factory into a Mesh, and picks the built model to draw at a
 * distance. Factories check their numbers before calling the private constructor, which only
 * clamps the segment count. Model shapes take their size from the geometry's bounds and can fill a
 * fixed array of plainer models, kept in rising order of distance because the lookup depends on
 * it.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

float checked(float v, const char* what) {
    if (!std::isfinite(v) || v < 0.0f) {
        throw std::invalid_argument(std::string("mesh ") + what + " must be finite and not negative, got " +
                                    std::to_string(v));
    }
    return v;
}

}  // namespace

Mesh::Mesh(MeshShape shape, Vec3 size, int segments)
    : shape_(shape), size_(size), segments_(std::clamp(segments, kMinSegments, kMaxSegments)) {}

Mesh Mesh::box(Vec3 size) {
    return {
        MeshShape::Box, {checked(size.x, "width"), checked(size.y, "height"), checked(size.z, "depth")}, 4};
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
    // The stored size is the full width, so the radius is doubled here and halved again by
    // radius().
    const float d = 2.0f * checked(radius, "radius");
    return {MeshShape::Cylinder, {d, checked(height, "height"), d}, segments};
}

Mesh Mesh::sphere(float radius, int segments) {
    const float d = 2.0f * checked(radius, "radius");
    return {MeshShape::Sphere, {d, d, d}, segments};
}

Mesh Mesh::plane(float width, float depth) {
    return {MeshShape::Plane, {checked(width, "width"), 0.0f, checked(depth, "depth")}, 4};
}

Mesh Mesh::model(ModelGeometryPtr geometry) {
    if (!geometry) throw std::invalid_argument("mesh model must not be null");
    Mesh m{MeshShape::Model, geometry->boundsMax() - geometry->boundsMin(), kMinSegments};
    // The pointer is moved only now, after the line above has read its bounds.
    m.geometry_ = std::move(geometry);
    return m;
}

Mesh Mesh::model(ModelGeometryPtr geometry, std::initializer_list<ModelTier> tiers) {
    Mesh m = model(std::move(geometry));
    if (tiers.size() > kMaxTiers) {
        throw std::invalid_argument("mesh model takes at most " + std::to_string(kMaxTiers) +
                                    " plainer models, got " + std::to_string(tiers.size()));
    }
    for (const ModelTier& tier : tiers) {
        if (!tier.geometry) throw std::invalid_argument("mesh model's plainer model must not be null");
        const float from = checked(tier.from, "far distance");
        // Equal distances are refused too. The first tier has nothing before it, so it may start
        // at 0.
        if (m.tierCount_ > 0 && !(from > m.tiers_[m.tierCount_ - 1].from)) {
            throw std::invalid_argument(
                "mesh model's plainer models must each start farther than the one before");
        }
        m.tiers_[m.tierCount_++] = tier;
    }
    return m;
}

// Searches from the farthest tier inwards. With tiers from 20 and 60, a distance of 70 gives the
// second, 30 the first and 5 the full model.
const ModelGeometryPtr& Mesh::geometryAt(float distance) const {
    for (std::size_t i = tierCount_; i > 0; --i) {
        if (distance >= tiers_[i - 1].from) return tiers_[i - 1].geometry;
    }
    return geometry_;
}

Vec3 Mesh::centre() const {
    return geometry_ ? (geometry_->boundsMin() + geometry_->boundsMax()) * 0.5f : Vec3{0.0f};
}

Mesh Mesh::cone(float radius, float height, int segments) {
    const float d = 2.0f * checked(radius, "radius");
    return {MeshShape::Cone, {d, checked(height, "height"), d}, segments};
}

}  // namespace platform
