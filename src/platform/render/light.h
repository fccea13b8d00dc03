#pragma once
// A light. A directional light shines along its object's forward axis.

#include "platform/component.h"
#include "platform/render/colour.h"

namespace platform {

enum class LightType { Directional, Point, Spot };
enum class ShadowMode { None, Hard, Soft };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType t, ShadowMode s = ShadowMode::None) : type(t), shadows(s) {}

    LightType type = LightType::Directional;
    Colour colour = colours::white;
    float intensity = 1.0f;
    // Point and spot lights: reach in world units; spot lights: cone angle in degrees.
    float range = 10.0f;
    float spotAngle = 30.0f;
    ShadowMode shadows = ShadowMode::None;
};

}  // namespace platform
