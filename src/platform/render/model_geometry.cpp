/*
 * Checks a model's lists once, on construction, and works out its bounds, so readers can follow
 * section ranges and indices without range checks of their own.
 */
#include "platform/render/model_geometry.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::uint64_t nextId() {
    // Counts up from 1 atomically, so models built on different threads still get different ids.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

ModelGeometry::ModelGeometry(std::vector<ModelVertex> vertices, std::vector<std::uint32_t> indices,
                             std::vector<ModelSection> sections)
    : vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      sections_(std::move(sections)),
      id_(nextId()) {
    for (const ModelSection& s : sections_) {
        // Subtracting avoids the wrap-around that adding two 32-bit values could cause. With 10
        // indices, start 8 and count 3 fail because 3 > 2.
        if (s.firstIndex > indices_.size() || s.indexCount > indices_.size() - s.firstIndex)
            throw std::invalid_argument("model section runs past its " + std::to_string(indices_.size()) +
                                        " indices");
    }
    for (std::uint32_t i : indices_) {
        if (i >= vertices_.size())
            throw std::invalid_argument("model index " + std::to_string(i) + " past its " +
                                        std::to_string(vertices_.size()) + " vertices");
    }
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the origin out of the bounds of a model that lies away
    // from it.
    min_ = max_ = vertices_.front().position;
    for (const ModelVertex& v : vertices_) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
            throw std::invalid_argument("model vertex position is not finite");
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

}  // namespace platform
