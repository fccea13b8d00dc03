/*
 * Turns the JSON of the truck file into a list of TruckData, starting each truck from the struct's
 * defaults and overwriting what the file gives. Both public loaders parse their input and hand the
 * document to readTrucks, which checks the format and walks the entries; readTruck passes the
 * handling, look and sound sections to their own readers. Two tables pair a field name with a
 * member pointer and a range. They drive both the accepted names and the reading, so a new float
 * field needs just one new row.
 */
#include "level_data/truck_file_reader.h"

#include <set>
#include <string>
#include <string_view>

#include "level_data/json_document.h"
#include "level_data/json_reader.h"
#include "level_data/world_item_readers.h"

namespace tanker::level_data {

namespace {

constexpr int kFormat = 1;

using platform::VehicleSettings;

// One handling value the file may give, with the range a playable truck keeps to.
struct RealField {
    const char* name;
    // A pointer to member, so that one loop can write any float of the settings through
    // `handling.*f.member`.
    float VehicleSettings::*member;
    float min;
    float max;
};

// The fuel capacity and fuelEnabled are left out: the fuel dialog's amounts expect the game's tank.
constexpr RealField kRealFields[] = {
    {"mass", &VehicleSettings::mass, 500.0f, 100000.0f},
    {"centerOfMassLowering", &VehicleSettings::centerOfMassLowering, 0.0f, 5.0f},
    {"maxEngineForce", &VehicleSettings::maxEngineForce, 0.0f, 500000.0f},
    {"maxBrakeForce", &VehicleSettings::maxBrakeForce, 0.0f, 1000000.0f},
    {"handbrakeForce", &VehicleSettings::handbrakeForce, 0.0f, 1000000.0f},
    {"rollingResistance", &VehicleSettings::rollingResistance, 0.0f, 100000.0f},
    {"maxSpeed", &VehicleSettings::maxSpeed, 1.0f, 300.0f},
    {"reverseMaxSpeed", &VehicleSettings::reverseMaxSpeed, 1.0f, 100.0f},
    {"directionChangeSpeed", &VehicleSettings::directionChangeSpeed, 0.0f, 30.0f},
    {"maxSteerAngle", &VehicleSettings::maxSteerAngle, 0.0f, 79.0f},
    {"steerSpeed", &VehicleSettings::steerSpeed, 1.0f, 1000.0f},
    {"highSpeedSteerFactor", &VehicleSettings::highSpeedSteerFactor, 0.0f, 1.0f},
    {"maxCorneringAccel", &VehicleSettings::maxCorneringAccel, 0.1f, 50.0f},
    {"steerRampTime", &VehicleSettings::steerRampTime, 0.05f, 10.0f},
    {"steerRampTimeAtSpeed", &VehicleSettings::steerRampTimeAtSpeed, 0.05f, 10.0f},
    {"steerCentreTime", &VehicleSettings::steerCentreTime, 0.05f, 10.0f},
    {"steerCentreTimeAtSpeed", &VehicleSettings::steerCentreTimeAtSpeed, 0.05f, 10.0f},
    {"wheelRadius", &VehicleSettings::wheelRadius, 0.1f, 2.0f},
    {"suspensionStiffness", &VehicleSettings::suspensionStiffness, 1.0f, 500.0f},
    {"suspensionCompressionDamping", &VehicleSettings::suspensionCompressionDamping, 0.0f, 100.0f},
    {"suspensionRelaxationDamping", &VehicleSettings::suspensionRelaxationDamping, 0.0f, 100.0f},
    {"suspensionRestLength", &VehicleSettings::suspensionRestLength, 0.05f, 3.0f},
    {"maxSuspensionTravel", &VehicleSettings::maxSuspensionTravel, 0.01f, 2.0f},
    {"frictionSlip", &VehicleSettings::frictionSlip, 0.05f, 20.0f},
    {"rollInfluence", &VehicleSettings::rollInfluence, 0.0f, 1.0f},
    {"frontAxleOffset", &VehicleSettings::frontAxleOffset, -20.0f, 20.0f},
    {"rearAxleOffset", &VehicleSettings::rearAxleOffset, -20.0f, 20.0f},
    {"rearAxleSpacing", &VehicleSettings::rearAxleSpacing, 0.0f, 5.0f},
    {"trackWidth", &VehicleSettings::trackWidth, 0.5f, 5.0f},
    {"wheelConnectionHeight", &VehicleSettings::wheelConnectionHeight, -5.0f, 5.0f},
    {"fuelConsumptionRate", &VehicleSettings::fuelConsumptionRate, 0.0f, 10.0f},
    {"fuelUnitMass", &VehicleSettings::fuelUnitMass, 0.0f, 100.0f},
    {"loadCapacity", &VehicleSettings::loadCapacity, 0.0f, 100000.0f},
    {"loadHeight", &VehicleSettings::loadHeight, -5.0f, 5.0f},
    {"loadOffset", &VehicleSettings::loadOffset, -20.0f, 20.0f},
    {"sloshShare", &VehicleSettings::sloshShare, 0.0f, 1.0f},
    {"sloshFrequency", &VehicleSettings::sloshFrequency, 0.1f, 5.0f},
    {"sloshDamping", &VehicleSettings::sloshDamping, 0.0f, 2.0f},
    {"sloshTravel", &VehicleSettings::sloshTravel, 0.01f, 5.0f},
    {"sloshSideTravel", &VehicleSettings::sloshSideTravel, 0.01f, 3.0f},
    {"engineResponse", &VehicleSettings::engineResponse, 0.01f, 100.0f},
    {"idlePitch", &VehicleSettings::idlePitch, 0.0f, 5.0f},
    {"maxPitch", &VehicleSettings::maxPitch, 0.0f, 5.0f},
};
// Kept out of the table because the table's members are floats and this value is read as an
// integer. The same constant serves the accepted names, the lookup and the list from
// truckHandlingFields.
constexpr const char* kRearAxlesField = "rearAxles";

// Overwrites in `handling` just the fields that are present, so a section with nothing but a mass
// leaves the other values as they came in.
void readHandling(const JsonReader& reader, VehicleSettings& handling) {
    std::vector<std::string_view> allowed{kRearAxlesField};
    for (const RealField& f : kRealFields) allowed.push_back(f.name);
    reader.expectFields(allowed);
    // Each value is held to its own range here. The combined check has to wait until all values
    // are in, since a value can be fine by itself and still clash with another field or with a
    // default.
    for (const RealField& f : kRealFields) {
        if (const auto value = reader.find(f.name)) handling.*f.member = value->real(f.min, f.max);
    }
    if (const auto axles = reader.find(kRearAxlesField)) handling.rearAxles = axles->integer(1, 2);
    // What no single field shows: the axles' order, for one.
    if (const std::string problem = handling.problem(); !problem.empty()) reader.fail(problem);
}

// Starts from a default TruckLook, so an empty section gives the same look as leaving the section
// out.
TruckLook readLook(const JsonReader& reader) {
    reader.expectFields(
        {"cab", "roof", "tank", "tankRadius", "ribs", "hatches", "stacks", "lightBar", "accent", "rims"});
    TruckLook look;
    if (const auto cab = reader.find("cab"))
        look.cab =
            readChoice<CabStyle>(*cab, {{"cabOver", CabStyle::CabOver}, {"bonneted", CabStyle::Bonneted}});
    // The file names the roof in words while the struct keeps a flag: "high" becomes true, "low"
    // false, and other words fail in readChoice.
    if (const auto roof = reader.find("roof"))
        look.highRoof = readChoice<bool>(*roof, {{"low", false}, {"high", true}});
    if (const auto tank = reader.find("tank")) {
        look.tank = readChoice<TankStyle>(*tank, {{"round", TankStyle::Round},
                                                  {"oval", TankStyle::Oval},
                                                  {"compartments", TankStyle::Compartments}});
    }
    // A tank wider than this would stand out past the body's box; narrower would look like a pipe.
    if (const auto radius = reader.find("tankRadius")) look.tankRadius = radius->real(0.8f, 1.25f);
    // Ribs may be zero, whereas hatches and stacks start at one.
    if (const auto ribs = reader.find("ribs")) look.ribs = ribs->integer(0, 8);
    if (const auto hatches = reader.find("hatches")) look.hatches = hatches->integer(1, 5);
    if (const auto stacks = reader.find("stacks")) look.stacks = stacks->integer(1, 2);
    if (const auto bar = reader.find("lightBar")) look.lightBar = bar->boolean();
    if (const auto accent = reader.find("accent")) look.accent = accent->colour();
    if (const auto rims = reader.find("rims")) look.rims = rims->colour();
    return look;
}

// One sound value the file may give, with the range a sound keeps to.
struct SoundField {
    const char* name;
    float TruckSound::*member;
    float min;
    float max;
};

// The gear speeds have no row here because they form a list, which readSound checks and stores
// separately.
constexpr SoundField kSoundFields[] = {
    {"firingHz", &TruckSound::firingHz, 10.0f, 200.0f},  {"roughness", &TruckSound::roughness, 0.0f, 1.0f},
    {"rumble", &TruckSound::rumble, 0.0f, 1.0f},         {"whine", &TruckSound::whine, 0.0f, 1.0f},
    {"brightness", &TruckSound::brightness, 0.0f, 1.0f}, {"hornPitch", &TruckSound::hornPitch, 0.25f, 3.0f},
};

// Fills `sound` in place as readHandling does for the settings: absent fields keep the values they
// came in with.
void readSound(const JsonReader& reader, TruckSound& sound) {
    std::vector<std::string_view> allowed{"gearTopSpeeds"};
    for (const SoundField& f : kSoundFields) allowed.push_back(f.name);
    reader.expectFields(allowed);
    for (const SoundField& f : kSoundFields) {
        if (const auto value = reader.find(f.name)) sound.*f.member = value->real(f.min, f.max);
    }
    if (const auto gears = reader.find("gearTopSpeeds")) {
        // A given list replaces the default gears as a whole. Without the clear, the file's first
        // gear would be compared with the default top gear of 100 km/h, and a low one such as 15
        // would be refused.
        sound.gearTopSpeeds.clear();
        for (const JsonReader& g : gears->elements(1, 16)) {
            // Speeds of 12, 20, 20 fail at the third entry, since an equal speed is refused as
            // well as a lower one. The first gear has nothing before it and needs to meet the
            // range alone.
            const float top = g.real(1.0f, 300.0f);
            // Each gear reaches further than the one below it.
            if (!sound.gearTopSpeeds.empty() && top <= sound.gearTopSpeeds.back())
                g.fail("a gear's top speed must be above the one before it");
            sound.gearTopSpeeds.push_back(top);
        }
    }
}

// The id and the three colours are read for every truck. The body, handling, look and sound
// sections are optional and leave the TruckData defaults in place when absent.
TruckData readTruck(const JsonReader& reader) {
    reader.expectFields({"id", "colours", "body", "handling", "look", "sound"});
    TruckData truck;
    truck.id = reader.at("id").id();
    const JsonReader colours = reader.at("colours");
    colours.expectFields({"cab", "tank", "trim"});
    truck.cab = colours.at("cab").colour();
    truck.tank = colours.at("tank").colour();
    truck.trim = colours.at("trim").colour();
    if (const auto body = reader.find("body")) {
        body->expectFields({"size", "center"});
        // The size is read whenever there is a body section, the centre just when it is given;
        // otherwise the centre stays at 0, 0.5, 0.
        truck.bodySize = body->at("size").vec3(0.5f, 30.0f);
        if (const auto center = body->find("center")) truck.bodyCenter = center->vec3(-10.0f, 10.0f);
    }
    if (const auto handling = reader.find("handling")) readHandling(*handling, truck.handling);
    if (const auto look = reader.find("look")) truck.look = readLook(*look);

    // Sound and handling are filled in place, while the look comes back as a new value; in both
    // cases the defaults survive for fields the section leaves out.
    if (const auto sound = reader.find("sound")) readSound(*sound, truck.sound);
    return truck;
}

std::vector<TruckData> readTrucks(const nlohmann::json& document, const std::string& name) {
    const JsonReader root(document, name);
    root.expectFields({"format", "trucks"});
    expectFormat(root, kFormat);
    std::vector<TruckData> trucks;
    std::set<std::string, std::less<>> ids;
    // Lower and upper bound are both the truck count, so a list of three or five is refused and
    // truckNumber finds an entry for each number from 1 to 4.
    for (const JsonReader& entry : root.at("trucks").elements(kTruckCount, kTruckCount)) {
        TruckData truck = readTruck(entry);
        // The insert reports false for an id already in the set, so the later truck of a pair is
        // the one named in the failure. The check must stay ahead of the move below, after which
        // `truck.id` can no longer be relied on.
        if (!ids.insert(truck.id).second) entry.at("id").fail("truck '" + truck.id + "' is listed twice");
        trucks.push_back(std::move(truck));
    }
    return trucks;
}

}  // namespace

std::vector<HandlingField> truckHandlingFields() {
    std::vector<HandlingField> fields;
    for (const RealField& f : kRealFields) fields.push_back({f.name, f.min, f.max});
    // These limits repeat the ones readHandling passes for the rear axles, so the two places must
    // change together. The other ranges come straight from the table.
    fields.push_back({kRearAxlesField, 1.0, 2.0});
    return fields;
}

// Hands on just the last part of the path, so messages name the file without its folders.
std::vector<TruckData> loadTruckFile(const std::filesystem::path& file) {
    return readTrucks(readJsonFile(file), file.filename().string());
}

// `fileName` goes to the parser as well as to the reader, so that syntax faults and field faults
// can both name the text's source.
std::vector<TruckData> readTruckText(std::string_view text, const std::string& fileName) {
    return readTrucks(parseJsonText(text, fileName), fileName);
}

}  // namespace tanker::level_data
