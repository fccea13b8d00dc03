#pragma once
// A surface look: a colour and, optionally, a texture by name. Renderers share
// materials by pointer, so changing a material changes every renderer using it.

#include <memory>
#include <optional>
#include <string>

#include "platform/render/colour.h"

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
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
