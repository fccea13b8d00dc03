#pragma once
// The four trucks of the shop as the truck file describes them, in shop order
// (truck 1 to 4): the name their objects carry in the scenes, their colours,
// their body, their handling and their sound. Prices, shop titles and the tank's size are
// the game's rules and live with them, not here.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tanker::level_data {

inline constexpr int kTruckCount = 4;

// How a truck's cab sits: over the front axle with a flat face, or behind a bonnet.
enum class CabStyle { CabOver, Bonneted };
// The tank's cross-section: round, a flattened oval, or round and banded into compartments.
enum class TankStyle { Round, Oval, Compartments };

// The parts that give each truck its own silhouette; the colours are the truck's colours.
struct TruckLook {
    CabStyle cab = CabStyle::CabOver;
    // A raised sleeper roof with a wind fairing on top of the cab.
    bool highRoof = false;
    TankStyle tank = TankStyle::Round;
    float tankRadius = 1.1f;                  // m
    int ribs = 3;                             // rings round the tank
    int hatches = 2;                          // on the walkway along its top
    int stacks = 2;                           // exhaust stacks behind the cab
    bool lightBar = false;                    // a row of lamps over the windscreen
    platform::Vec3 accent{0.9f, 0.9f, 0.9f};  // the stripe along the tank
    platform::Vec3 rims{0.8f, 0.8f, 0.82f};
};

// What a truck sounds like: its engine's note, the gears its revs climb through, its horn's pitch.
struct TruckSound {
    // The engine's note at 1000 rpm: firing pulses a second, and its character, 0..1 each.
    float firingHz = 50.0f;
    float roughness = 0.3f;
    float rumble = 0.3f;
    float whine = 0.0f;
    float brightness = 0.4f;
    // Road speed, km/h, at the top of each gear's revs, lowest gear first.
    std::vector<float> gearTopSpeeds{12.0f, 20.0f, 30.0f, 43.0f, 58.0f, 76.0f, 100.0f};
    float hornPitch = 1.0f;
};

struct TruckData {
    std::string id;  // the drivable truck's object name ("Truck1")
    // Colours, 0..1 per channel.
    platform::Vec3 cab{};
    platform::Vec3 tank{};
    platform::Vec3 trim{};
    TruckLook look;
    // The body's box collider in the truck's own space (y up, +z forward), metres.
    platform::Vec3 bodySize{2.5f, 2.6f, 9.0f};
    platform::Vec3 bodyCenter{0.0f, 0.5f, 0.0f};
    // Everything the file does not give keeps the vehicle's defaults; the fuel capacity is the
    // game's own and is never read from the file.
    platform::VehicleSettings handling;
    // Anything the file does not give keeps the defaults.
    TruckSound sound;
};

// Truck 1..4 of `trucks`, or nullptr for any other number (or a list that is too short).
const TruckData* truckNumber(const std::vector<TruckData>& trucks, int truck);

}  // namespace tanker::level_data
