#pragma once
// What every menu scene has besides its screens: the scene-wide look, a
// camera, the sun, the kept background music, the click sound, the loading
// screen, a title, simple coloured models built from primitives, and the
// displays that show the player's chosen truck and the showroom's tankers.

#include <string>
#include <vector>

#include "level_data/truck_data.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace tanker::menu_kit {

// Scene-wide look back to defaults (it stays across loads) and the ad service present.
void prepare(platform::Scene& scene);

platform::GameObject& camera(platform::Scene& scene, platform::Vec3 position, platform::Vec3 lookAt);
platform::GameObject& sun(platform::Scene& scene);
// Tagged "Music", looping; the first one made in the run is kept, later copies remove themselves.
platform::GameObject& music(platform::Scene& scene);
// Plays through a pause, as every click source should.
platform::AudioSource& clickSound(platform::Scene& scene);
// A ground plane and a display disc under the models, centred on the origin.
void stage(platform::Scene& scene, platform::Colour ground);
// Height of the display disc's top: models stand on it.
inline constexpr float kStandTop = 0.2f;

// A full-screen loading screen on its own top layer, hidden, with a fuel pump that pulses for as long
// as the screen is up.
platform::GameObject& loadingScreen(platform::Scene& scene);
platform::Text& title(platform::GameObject& canvas, const std::string& text);

// One coloured primitive of a model, local to the model's root.
struct Part {
    std::string name;
    platform::Mesh mesh;
    platform::Colour colour;
    platform::Vec3 position{0.0f};
    platform::Vec3 euler{0.0f};
};
platform::GameObject& model(platform::Scene& scene, const std::string& name, const std::vector<Part>& parts);

// The showroom's two tankers, built like the shop's trucks, standing on the disc; the large one shown,
// the small one hidden.
struct ShowroomPair {
    platform::GameObject* large = nullptr;
    platform::GameObject* small = nullptr;
};
ShowroomPair showroomPair(platform::Scene& scene);

// The chosen truck on the disc: one model of each truck, the chosen one shown when the scene starts.
platform::GameObject& chosenTruck(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks,
                                  float headingDegrees);
// The showroom vehicle the choice stands for on the disc: the large one for truck 1, the small one
// for any other.
platform::GameObject& chosenVehicle(platform::Scene& scene);

}  // namespace tanker::menu_kit
