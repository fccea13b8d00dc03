#pragma once
// Draws a procedural mesh at its object's transform.

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh m, std::vector<MaterialPtr> materials = {})
        : Renderer(std::move(materials)), mesh(m) {}

    Mesh mesh;
};

}  // namespace platform
