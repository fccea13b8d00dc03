#pragma once
// Draws a wheel model at every wheel of the VehicleController on the same
// object, turned with the wheel's spin and steering. The model is made at the
// vehicle's wheel size, centred on its hub, its axle along x and its outer face
// towards +x; the wheels on the vehicle's left are drawn mirrored, so every
// wheel shows its outer face.

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class WheelRenderer : public Renderer {
public:
    WheelRenderer() = default;
    explicit WheelRenderer(Mesh m, std::vector<MaterialPtr> materials = {})
        : Renderer(std::move(materials)), mesh(std::move(m)) {}

    Mesh mesh;
};

}  // namespace platform
