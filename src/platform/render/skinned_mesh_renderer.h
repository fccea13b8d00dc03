#pragma once
// Draws a mesh that follows a rig of bone objects (a figure, a flexible part).

#include "platform/ref.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(Mesh m, std::vector<MaterialPtr> materials = {})
        : Renderer(std::move(materials)), mesh(m) {}

    Mesh mesh;
    // Top of the rig; empty: the object's own transform.
    Ref<Transform> rootBone;
};

}  // namespace platform
