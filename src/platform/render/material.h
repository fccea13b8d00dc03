#pragma once
// A surface look: a colour, what the surface is made of, how much it glows
// and, optionally, a texture by name. The name is for people reading a scene;
// nothing draws by it. Renderers share materials by pointer, so changing a
// material changes every renderer using it.

#include <memory>
#include <optional>
#include <string>

#include "platform/render/colour.h"
#include "platform/render/surface_kind.h"

namespace platform {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, Colour c = colours::white,
                      std::optional<std::string> tex = {})
        : name(std::move(materialName)), colour(c), texture(std::move(tex)) {}

    static std::shared_ptr<Material> create(std::string name, Colour colour = colours::white,
                                            std::optional<std::string> texture = {}) {
        return std::make_shared<Material>(std::move(name), colour, std::move(texture));
    }

    std::string name;
    Colour colour = colours::white;
    std::optional<std::string> texture;
    SurfaceKind surface = SurfaceKind::Plain;
    // Glow without light, as a multiple of the colour: 0 for a lit surface, above 1 for lamps and flames.
    float emission = 0.0f;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
