#pragma once
// A model made of flat-shaded triangles: every face keeps its own vertices and
// normal, which gives the low-poly look. Each vertex carries a tint that
// multiplies its material's colour; the index list is cut into sections, each
// drawn with one of the renderer's material slots. Built once by a
// ModelBuilder and shared, read-only, by every renderer that shows it.
// Positions are metres in the model's own space (y up, +z forward); every
// triangle (a, b, c) has (b - a) x (c - a) pointing out of the surface.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render/colour.h"

namespace platform {

struct ModelVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Multiplies the material's colour; 0..255 per channel.
    std::array<std::uint8_t, 4> tint{255, 255, 255, 255};
};

struct ModelSection {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // The renderer's material slot; past the end of its list, the first slot.
    std::size_t material = 0;
};

class ModelGeometry {
public:
    // Throws std::invalid_argument when a section runs past the indices, an index past the vertices,
    // or a position is not finite.
    ModelGeometry(std::vector<ModelVertex> vertices, std::vector<std::uint32_t> indices,
                  std::vector<ModelSection> sections);
    ModelGeometry(const ModelGeometry&) = delete;
    ModelGeometry& operator=(const ModelGeometry&) = delete;

    const std::vector<ModelVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<ModelSection>& sections() const { return sections_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // The box round every vertex; both zero for an empty model.
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    // Unique among the models of a run, so a backend can keep what it made from this one.
    std::uint64_t id() const { return id_; }

private:
    std::vector<ModelVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<ModelSection> sections_;
    Vec3 min_{0.0f};
    Vec3 max_{0.0f};
    std::uint64_t id_ = 0;
};

using ModelGeometryPtr = std::shared_ptr<const ModelGeometry>;

}  // namespace platform
