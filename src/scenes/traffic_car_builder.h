#pragma once
// One traffic car: a kinematic body on a looping path that yields to the
// truck through the volume ahead of it, with spinning wheels and tail lights
// blinking left and right, an engine and a horn. A siren car adds a roof bar of
// four lamps and its siren.

#include <string>
#include <vector>

#include "level_data/map_data.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render/colour.h"
#include "scenes/sound_kit.h"
#include "scenes/vehicle_builder.h"

namespace tanker {

struct TrafficCarSpec {
    std::string name;
    std::vector<platform::Vec3> path;  // closed loop, at body height
    float speed = 0.0f;
    float startOffset = 0.0f;  // metres along the loop
    platform::Vec3 triggerSize{};
    float triggerAhead = 0.0f;
    platform::Colour colour;
    platform::Vec3 bodySize{2.0f, 1.2f, 4.2f};
    // The car's number on its route, so that neighbours differ a little.
    int index = 0;
    sound_kit::TrafficVoice voice = sound_kit::TrafficVoice::Car;
    // What it looks like; a bus and a tram are longer than `bodySize` and collide as long as they are.
    VehicleBody body = VehicleBody::Car;
};

// The loop through `nodes` at body height, in the right-hand lane: cars keep to their side so that
// oncoming traffic and the truck pass each other instead of meeting nose to nose.
std::vector<platform::Vec3> trafficLane(const level_data::MapData& map,
                                        const std::vector<std::string>& nodes);

platform::GameObject& buildTrafficCar(platform::GameObject& parent, const TrafficCarSpec& spec);

// Red and blue lamps on the roof, switched by a SirenScript on the car.
void addSirenBar(platform::GameObject& car, float roofHeight);

// Two tail lamps blinking in turn (BackLightsEffect) at the back of a body of `bodySize`, `height` above
// the car's origin.
void addTailLights(platform::GameObject& car, platform::Vec3 bodySize, float height);

}  // namespace tanker
