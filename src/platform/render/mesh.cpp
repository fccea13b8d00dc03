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
    m.geometry_ = std::move(geometry);
    return m;
}

Mesh Mesh::model(ModelGeometryPtr geometry, ModelGeometryPtr far, float farFrom) {
    Mesh m = model(std::move(geometry));
    if (!far) throw std::invalid_argument("mesh model's far model must not be null");
    m.far_ = std::move(far);
    m.farFrom_ = checked(farFrom, "far distance");
    return m;
}

Vec3 Mesh::centre() const {
    return geometry_ ? (geometry_->boundsMin() + geometry_->boundsMax()) * 0.5f : Vec3{0.0f};
}

Mesh Mesh::cone(float radius, float height, int segments) {
    const float d = 2.0f * checked(radius, "radius");
    return {MeshShape::Cone, {d, checked(height, "height"), d}, segments};
}

}  // namespace platform
