#pragma once
// A procedural shape, described by its kind and the size of its bounding box;
// the backend makes the vertices. Built by the factories, which refuse sizes
// that are negative or not finite. A model shape draws a built ModelGeometry
// instead, shared by every mesh that shows it.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "platform/math.h"
#include "platform/render/model_geometry.h"

namespace platform {

enum class MeshShape { Box, Cylinder, Sphere, Plane, Cone, Model };

// A plainer model of the same thing, drawing with the same material slots, for when the camera is `from`
// metres away or more.
struct ModelTier {
    ModelGeometryPtr geometry;
    float from = 0.0f;
};

class Mesh {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 128;
    // Plainer models a built model can have, each for farther than the one before.
    static constexpr std::size_t kMaxTiers = 2;

    // A unit box.
    Mesh() = default;

    static Mesh box(Vec3 size);
    // Upright along y, centred on the origin.
    static Mesh cylinder(float radius, float height, int segments = 16);
    static Mesh sphere(float radius, int segments = 16);
    // Flat in x and z, facing up.
    static Mesh plane(float width, float depth);
    // Base at y = -height/2, tip at +height/2.
    static Mesh cone(float radius, float height, int segments = 16);
    // A built model at its own size; a null model is refused with std::invalid_argument.
    static Mesh model(ModelGeometryPtr geometry);
    // The same with plainer models for the distance, nearest first. A null model, a distance that is
    // negative, not finite or not beyond the one before, or more than kMaxTiers are refused with
    // std::invalid_argument.
    static Mesh model(ModelGeometryPtr geometry, std::initializer_list<ModelTier> tiers);

    MeshShape shape() const { return shape_; }
    // Width, height and depth of the bounding box.
    Vec3 size() const { return size_; }
    // Round shapes: half the width.
    float radius() const { return size_.x * 0.5f; }
    float height() const { return size_.y; }
    // Segments around a round shape (clamped to kMinSegments..kMaxSegments).
    int segments() const { return segments_; }
    // The model a Model shape draws; null for the other shapes.
    const ModelGeometryPtr& geometry() const { return geometry_; }
    // The plainer models, nearest first; none for the other shapes.
    std::span<const ModelTier> tiers() const { return {tiers_.data(), tierCount_}; }
    // The nearest plainer model and where it starts, or null and 0.
    const ModelGeometryPtr& farGeometry() const { return tiers_[0].geometry; }
    float farFrom() const { return tiers_[0].from; }
    // The model to draw seen from `distance` metres: the plainest whose distance is reached. A distance
    // that is not a number draws the full model.
    const ModelGeometryPtr& geometryAt(float distance) const;
    // A model's centre in its own space; the origin for the other shapes, which are centred on it.
    Vec3 centre() const;

private:
    Mesh(MeshShape shape, Vec3 size, int segments);

    MeshShape shape_ = MeshShape::Box;
    Vec3 size_{1.0f};
    int segments_ = 16;
    ModelGeometryPtr geometry_;
    std::array<ModelTier, kMaxTiers> tiers_{};
    std::size_t tierCount_ = 0;
};

}  // namespace platform
