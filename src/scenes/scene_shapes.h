#pragma once
// Small helpers for the gameplay scene's look: a coloured primitive on a child
// object, optionally with a matching collider. Materials of one colour are
// shared so that the renderer batches them.

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tanker {

struct ShapeSpec {
    std::string name;
    platform::Mesh mesh;
    platform::Colour colour = platform::colours::white;
    platform::Vec3 position{0.0f};  // local to the parent
    platform::Vec3 euler{0.0f};     // local, degrees
    platform::SurfaceKind surface = platform::SurfaceKind::Plain;
    float emission = 0.0f;  // glow without light
};

// A level file's opaque colour.
platform::Colour colourOf(platform::Vec3 rgb);

// An empty child of `parent` at a world position, turned `heading` degrees about y.
platform::GameObject& placed(platform::GameObject& parent, const std::string& name, platform::Vec3 position,
                             float heading);

// One material per look (colour, surface kind, glow) for the whole run.
platform::MaterialPtr sharedMaterial(const platform::Colour& colour,
                                     platform::SurfaceKind surface = platform::SurfaceKind::Plain,
                                     float emission = 0.0f);

// A child object that draws `spec`; no collider.
platform::GameObject& addShape(platform::GameObject& parent, const ShapeSpec& spec);

// A box that draws and collides: static unless something gives it a body.
platform::GameObject& addSolidBox(platform::GameObject& parent, const std::string& name, platform::Vec3 size,
                                  platform::Vec3 position, const platform::Colour& colour);

// A trigger volume on its own object.
platform::GameObject& addTriggerBox(platform::GameObject& parent, const std::string& name,
                                    platform::Vec3 size, platform::Vec3 position);

}  // namespace tanker
