#pragma once
// Base of the components that draw a mesh. The material list is handed out
// and taken back as a whole: materials() is a copy, so editing it changes
// nothing until it is given back with setMaterials(). The materials themselves
// are shared by pointer.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/render/material.h"

namespace platform {

class Renderer : public Component {
public:
    std::vector<MaterialPtr> materials() const { return materials_; }
    // The list itself, to read without a copy (the frame's drawing reads every renderer's).
    const std::vector<MaterialPtr>& materialSlots() const { return materials_; }
    // Empty slots (nullptr) are kept; the backend draws them in its fallback look.
    void setMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    std::size_t materialCount() const { return materials_.size(); }
    // The first slot, or nullptr when there is none.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first slot, adding it when the list is empty.
    void setSharedMaterial(MaterialPtr material);

    bool castShadows = true;
    bool receiveShadows = true;
    // Set by the scene for what never moves or changes its look once built: the renderer may draw it
    // from afar merged with its neighbours.
    bool still = false;

protected:
    Renderer() = default;
    explicit Renderer(std::vector<MaterialPtr> materials) : materials_(std::move(materials)) {}

private:
    std::vector<MaterialPtr> materials_;
};

}  // namespace platform
