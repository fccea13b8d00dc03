/*
 * Turns map and level data into the moving and loose things of a scene: walkers, siren cars, a
 * crane, a hanging load, a forklift, fans, a helicopter and cargo. The public functions at the end
 * walk the data and hand each entry to a helper, which creates objects under the given parent,
 * adds shapes and then the components that drive them. The crane, chain, forklift and helicopter
 * are single entries, left out when their id is empty. An unknown traffic route or cargo
 * checkpoint throws std::invalid_argument and ends the build. Level cargo needs gpm.boxes set and
 * the group's checkpoints in place beforehand.
 */
#include "scenes/ambient_builder.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/gameplay/destination_point.h"
#include "game/gameplay/game_play_manager.h"
#include "game/world/axis_rotator.h"
#include "game/world/chain_break.h"
#include "game/world/crane_animations.h"
#include "game/world/fork_lifter_controller.h"
#include "game/world/my_way_point.h"
#include "game/world/rotate_around.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/paths/catmull_rom_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "scenes/cargo_loader.h"
#include "scenes/figure_builder.h"
#include "scenes/scene_shapes.h"
#include "scenes/sound_kit.h"
#include "scenes/traffic_car_builder.h"
#include "scenes/vehicle_builder.h"
#include "scenes/world_builders.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

// Turns a load's mass into its weight for the chain's joint: 500 kg weighs 4905 N, so a breakForce
// of 2000 lets the joint hold 6905 N.
constexpr float kGravity = 9.81f;

// ---- workers --------------------------------------------------------------------------------------

platform::GameObject& figure(platform::GameObject& parent, const std::string& name, Vec3 at, bool human,
                             int n) {
    auto& person = placed(parent, name, at, 0.0f);
    // The tag goes on townsfolk alone, so code that looks for it passes over the yard's workers.
    if (human) person.setTag("Human");
    // A clerk in town clothes; the yard's workers in hard hats and vests.
    buildFigure(person, human ? FigureOutfit::Townsfolk : FigureOutfit::Worker, n);
    person.addComponent<platform::Animator>(figureMoves());
    return person;
}

// ---- siren cars -----------------------------------------------------------------------------------

const level_data::TrafficRoute& routeOf(const level_data::MapData& map, const std::string& id) {
    // The result refers into the map's own data, so it is valid only as long as the map is. A
    // missing id throws here, before a null route could be read.
    const level_data::TrafficRoute* r = level_data::findById(map.traffic, id);
    if (!r) throw std::invalid_argument("no traffic route '" + id + "'");
    return *r;
}

// Builds either kind of siren car that has a route, the fire engine included. Speed and trigger
// come from the route, so the car behaves as that route's traffic does; body, paint and siren bar
// come from its kind.
void policeCar(platform::GameObject& trafficParent, const level_data::MapData& map,
               const level_data::SirenCar& s) {
    const level_data::TrafficRoute& route = routeOf(map, s.route);
    TrafficCarSpec car;
    car.name = s.id;
    car.path = trafficLane(map, route.nodes);
    car.speed = route.speed;
    // The path is built here just to measure it, since s.at is a share of its length: 0.25 on a
    // path 800 long starts the car 200 along.
    car.startOffset = platform::CatmullRomPath(car.path, true).length() * s.at;
    car.triggerSize = route.triggerSize;
    car.triggerAhead = route.triggerAhead;
    const bool police = s.kind == level_data::SirenCarKind::Police;
    car.colour = police ? Colour{0.95f, 0.95f, 0.97f, 1} : Colour{0.8f, 0.1f, 0.08f, 1};
    car.body = police ? VehicleBody::Police : VehicleBody::FireEngine;
    auto& o = buildTrafficCar(trafficParent, car);
    addSirenBar(o, vehicleLook(car.body, car.colour, 0.8f).roof);
}

// A siren car without a route is put together here piece by piece rather than by buildTrafficCar,
// so it has no path or speed.
void parkedSirenCar(platform::GameObject& town, const level_data::SirenCar& s) {
    const bool engine = s.kind == level_data::SirenCarKind::FireEngine;
    // Full width, height and length, used for the collider and the tail lights. The drawn body
    // comes from vehicleLook instead, so a change to one must be matched in the other.
    const Vec3 body = engine ? Vec3{2.5f, 2.4f, 8.0f} : Vec3{2.0f, 1.2f, 4.2f};
    auto& car = placed(town, s.id, s.position, s.heading);
    const Colour paint = engine ? Colour{0.8f, 0.1f, 0.08f, 1} : Colour{0.95f, 0.95f, 0.97f, 1};
    // Standing on the ground: its origin is the road.
    const VehicleLook& look =
        vehicleLook(engine ? VehicleBody::FireEngine : VehicleBody::Police, paint, 0.0f);
    town.scene().createObject("Body", &car).addComponent<platform::MeshRenderer>(look.body, look.materials);
    // The look lists the wheel places relative to the car's origin, so each wheel can be a child
    // set at its place unchanged.
    for (const Vec3& at : look.wheels) {
        auto& wheel = town.scene().createObject("Wheel", &car);
        wheel.transform().setLocalPosition(at);
        wheel.addComponent<platform::MeshRenderer>(vehicleWheel(look.wheelRadius), vehicleWheelMaterials());
    }
    auto& box = car.addComponent<platform::BoxCollider>();
    // The box is made 0.4 taller than the body and centred at half its height, so it stands on the
    // road: for the police car 1.2 + 0.4 = 1.6 high, spanning 0 to 1.6.
    box.setSize({body.x, body.y + 0.4f, body.z});
    box.setCenter({0, (body.y + 0.4f) * 0.5f, 0});
    addSirenBar(car, look.roof);
    addTailLights(car, body, look.tailLampHeight);
}

// ---- the harbour crane ----------------------------------------------------------------------------

platform::GameObject& part(platform::GameObject& parent, const std::string& name, Vec3 at, Vec3 euler,
                           Vec3 size, Colour colour) {
    auto& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    // The shape is lifted by half its height, which puts the object's origin at the foot of the
    // part. Turning the object then swings the part about its foot like a joint, and a child
    // placed at y = size.y sits on its tip.
    addShape(o, {"Shape", Mesh::box(size), colour, {0, size.y * 0.5f, 0}, {}});
    return o;
}

// Two clips switched by the bool "isTrue". Both move a child by the name "Bit", so that name must
// match the shape craneRigs adds to the drill.
std::shared_ptr<platform::AnimatorController> drilling() {
    using platform::AnimationClip;
    // The single key sets the rotation to zero, so the bit has a defined pose while the switch is
    // off.
    platform::AnimationClip still("still");
    still.addTrack("Bit", platform::AnimatedProperty::Rotation, {{0.0f, {0, 0, 0}}});
    platform::AnimationClip spin("spin");
    // The key at 180 degrees marks the halfway point, so the turn has a clear direction; the last
    // key stops one degree short of the full circle, which would be the same pose as the first.
    spin.addTrack("Bit", platform::AnimatedProperty::Rotation,
                  {{0.0f, {0, 0, 0}}, {0.25f, {0, 180, 0}}, {0.5f, {0, 359, 0}}});
    return platform::AnimatorController::boolSwitch("isTrue", still, spin);
}

// The four work rigs on the crane's deck; the one of the chosen truck number moves.
void craneRigs(platform::GameObject& deck, CraneAnimations& crane) {
    const Colour yellow{0.95f, 0.75f, 0.1f, 1};
    const Colour grey{0.4f, 0.4f, 0.42f, 1};
    // Each arm is a chain of parents, body to hand to tool, so turning one part carries the parts
    // beyond it. Positions and angles are relative to the parent: the hand sits at y 0.6, the
    // body's height, and the tool at y 1.5, the hand's length. Change a size and the next part's
    // offset has to follow.
    auto& cutter = part(deck, "CutterBody", {-2.5f, 0, -2.5f}, {0, 0, 10}, {1.2f, 0.6f, 1.2f}, yellow);
    auto& cutterHand = part(cutter, "CutterHand", {0, 0.6f, 0}, {60, 0, 0}, {0.3f, 1.5f, 0.3f}, yellow);
    auto& cutterTool = part(cutterHand, "CutterTool", {0, 1.5f, 0}, {70, 0, 0}, {0.2f, 0.8f, 0.2f}, grey);
    auto& hammer = part(deck, "HammerBody", {2.5f, 0, -2.5f}, {0, 0, 10}, {1.2f, 0.6f, 1.2f}, yellow);
    auto& hammerHand = part(hammer, "HammerHand", {0, 0.6f, 0}, {0, 10, 0}, {0.3f, 1.5f, 0.3f}, yellow);
    auto& hammerTool = part(hammerHand, "HammerTool", {0, 1.5f, 0}, {0, 5, 0}, {0.4f, 0.6f, 0.4f}, grey);
    auto& digger = part(deck, "ExcavatorBody", {-2.5f, 0, 2.5f}, {0, 0, 10}, {1.2f, 0.6f, 1.2f}, yellow);
    auto& diggerHand = part(digger, "ExcavatorHand", {0, 0.6f, 0}, {10, 0, 0}, {0.3f, 1.5f, 0.3f}, yellow);
    auto& diggerTool =
        part(diggerHand, "ExcavatorTool", {0, 1.5f, 0}, {10, 0, 0}, {0.25f, 1.0f, 0.25f}, yellow);
    // The excavator has one joint more than the cutter and the hammer; its scoop sits at the end
    // of the 1.0 long tool.
    auto& scoop = part(diggerTool, "ExcavatorScoop", {0, 1.0f, 0}, {10, 0, 0}, {0.6f, 0.4f, 0.5f}, grey);
    auto& basket = part(deck, "TruckBasket", {2.5f, 0, 2.5f}, {0, -90, 60}, {0.9f, 0.6f, 0.9f}, grey);
    // The hydraulics are heard at the working end of each arm, while it moves.
    for (platform::GameObject* tip : {&cutterTool, &hammerTool, &scoop, &basket})
        sound_kit::machineSound(*tip, 1.5f);
    auto& drill = part(deck, "Drill", {0, 0, 3.2f}, {}, {0.3f, 0.3f, 0.3f}, grey);
    addShape(drill, {"Bit", Mesh::cone(0.15f, 0.8f), grey, {0, 0.7f, 0}, {}});
    // The animator sits on the drill, the parent of the bit, because its clips name the part they
    // turn.
    drill.addComponent<platform::Animator>(drilling());
    // The component was added before any part existed, so the parts are handed to it here, once
    // all of them are built.
    crane.cutterMainBody = cutter;
    crane.cutterHand = cutterHand;
    crane.cutterTool = cutterTool;
    crane.hammerMainBody = hammer;
    crane.hammerHand = hammerHand;
    crane.hammerTool = hammerTool;
    crane.excavatorMainBody = digger;
    crane.excavatorHand = diggerHand;
    crane.excavatorTool = diggerTool;
    crane.excavatorScoop = scoop;
    crane.truckBasket = basket;
    crane.drill = drill;
}

void crane(platform::GameObject& town, const level_data::Crane& c) {
    // An empty id means the map has no crane.
    if (c.id.empty()) return;
    auto& root = placed(town, c.id, c.position, c.heading);
    // The tower is one of the map's props; the jib and the deck sit on its top.
    addShape(root, {"Jib",
                    Mesh::box({1.2f, 1.2f, c.jibLength}),
                    Colour{0.95f, 0.75f, 0.1f, 1},
                    {0, c.height - 1.4f, c.jibLength * 0.5f},
                    {}});
    // The deck is an object of its own at the tower's top, so the rigs' positions are measured
    // from there. The jib hangs below it: its box is 1.2 high around c.height - 1.4, so its upper
    // face is 0.8 under the deck.
    auto& deck = town.scene().createObject("Deck", &root);
    deck.transform().setLocalPosition({0, c.height, 0});
    craneRigs(deck, deck.addComponent<CraneAnimations>());
}

// Links hang from the jib; the load is held to the chain by a breakable joint.
void chain(platform::GameObject& town, const level_data::Chain& c) {
    if (c.id.empty()) return;
    auto& root = placed(town, c.id, c.anchor, 0.0f);
    // The links are shapes without colliders or bodies. Link i is centred half a link past its
    // start: with linkLength 0.5 the first two are at -0.25 and -0.75. Each is drawn at 0.9 of its
    // length, which leaves a gap between neighbours.
    for (int i = 0; i < c.links; ++i) {
        addShape(root, {"Link" + std::to_string(i + 1),
                        Mesh::box({0.12f, c.linkLength * 0.9f, 0.12f}),
                        Colour{0.3f, 0.3f, 0.32f, 1},
                        {0, -c.linkLength * (static_cast<float>(i) + 0.5f), 0},
                        {}});
    }
    // From the anchor to the middle of the load, so that its top meets the end of the last link: 6
    // links of 0.5 and a load 1.2 high give 3.0 + 0.6 = 3.6.
    const float drop = c.linkLength * static_cast<float>(c.links) + c.load.size.y * 0.5f;
    // The load is a child of the town and not of the chain's root, since it has a body of its own
    // and must be free to fall.
    auto& load = placed(town, c.id + "Load", c.anchor - Vec3{0, drop, 0}, 0.0f);
    addShape(load, {"Crate", Mesh::box(c.load.size), colourOf(c.load.colour), {}, {}});
    load.addComponent<platform::BoxCollider>().setSize(c.load.size);
    load.addComponent<platform::Rigidbody>().setMass(c.load.mass);
    auto& joint = load.addComponent<platform::FixedJoint>();
    // The load's origin is its middle, so half its height up is its top face, where the chain
    // ends.
    joint.setAnchor({0, c.load.size.y * 0.5f, 0});
    // The chain carries its load's weight; the break force is the pull it takes on top of that.
    joint.setBreakForce(c.load.mass * kGravity + c.breakForce);
    load.addComponent<ChainBreak>();
}

void forklift(platform::GameObject& town, const level_data::Forklift& f) {
    if (f.id.empty()) return;
    // The body is one of the map's props; the mast and fork stand at its front.
    auto& root = placed(town, f.id, f.position, f.heading);
    // Half of the 3.2 height lifts the mast so that its foot is level with the root's origin.
    addShape(root,
             {"Mast", Mesh::box({1.4f, 3.2f, 0.15f}), Colour{0.25f, 0.25f, 0.25f, 1}, {0, 1.6f, 1.9f}, {}});
    // The fork is a separate object so that its controller can move it while the mast stays put.
    // The tines are shifted forward by half their 1.2 length and so start at the fork's origin.
    auto& fork = town.scene().createObject("Fork", &root);
    fork.transform().setLocalPosition({0, 0.3f, 2.0f});
    addShape(fork, {"Tines", Mesh::box({1.0f, 0.08f, 1.2f}), Colour{0.2f, 0.2f, 0.2f, 1}, {0, 0, 0.6f}, {}});
    fork.addComponent<ForkLifterController>();
    sound_kit::machineSound(fork, 0.6f);
}

void fan(platform::GameObject& town, const level_data::Fan& f) {
    auto& root = placed(town, f.id, f.position, f.heading);
    addShape(root, {"Hub", Mesh::cylinder(0.25f, 0.3f), Colour{0.3f, 0.3f, 0.3f, 1}, {}, {}});
    // Each blade is a bar centred on the hub, turned by 0, 120 and 240 degrees, so it reaches out
    // 0.7 to both sides.
    for (int b = 0; b < 3; ++b) {
        addShape(root, {"Blade",
                        Mesh::box({0.25f, 0.04f, 1.4f}),
                        Colour{0.7f, 0.72f, 0.75f, 1},
                        {0, 0.1f, 0},
                        {0, 120.0f * static_cast<float>(b), 0}});
    }
    // The rotator is on the root, so hub and blades turn together.
    root.addComponent<AxisRotator>().Axis = f.spin;
}

void helicopter(platform::GameObject& town, const level_data::Helicopter& h) {
    if (h.id.empty()) return;
    // Level with the flight, so the craft faces the centre without tipping.
    auto& centre = placed(town, h.id + "Centre", h.centre + Vec3{0, h.height, 0}, 0.0f);
    // The craft starts one radius out along +x, at the same height as the centre it circles.
    auto& craft = placed(town, h.id, h.centre + Vec3{h.radius, h.height, 0}, 0.0f);
    addShape(craft, {"Cabin", Mesh::box({2.2f, 2.0f, 4.5f}), Colour{0.1f, 0.3f, 0.6f, 1}, {}, {}});
    addShape(craft,
             {"Tail", Mesh::box({0.4f, 0.4f, 5.0f}), Colour{0.1f, 0.3f, 0.6f, 1}, {0, 0.4f, -4.5f}, {}});
    // The blades get an object of their own, so that their spin does not turn the cabin.
    auto& rotor = town.scene().createObject("Rotor", &craft);
    rotor.transform().setLocalPosition({0, 1.2f, 0});
    addShape(rotor, {"Blades", Mesh::box({10.0f, 0.05f, 0.4f}), Colour{0.15f, 0.15f, 0.15f, 1}, {}, {}});
    rotor.addComponent<AxisRotator>().Axis = {0, 900, 0};
    auto& orbit = craft.addComponent<RotateAround>();
    orbit.target = centre;
    orbit.speedMod = h.speedMod;
}

// ---- cargo ----------------------------------------------------------------------------------------

platform::GameObject& cargoBox(platform::GameObject& boxes, const level_data::CargoBox& c) {
    // The box's origin is the middle of its underside: shape and collider are both raised by half
    // the height, so an offset given for it is where it stands.
    auto& o = boxes.scene().createObject(c.id, &boxes);
    o.setTag("box");
    const bool drum = c.kind == level_data::CargoKind::Drum;
    // A drum takes its diameter from size.x; size.z then counts for the collider alone.
    const Mesh mesh = drum ? Mesh::cylinder(c.size.x * 0.5f, c.size.y) : Mesh::box(c.size);
    addShape(o, {"Shape",
                 mesh,
                 drum ? Colour{0.15f, 0.35f, 0.8f, 1} : Colour{0.55f, 0.4f, 0.2f, 1},
                 {0, c.size.y * 0.5f, 0},
                 {}});
    // A box keeps a drum from rolling off a flat bed.
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(c.size);
    box.setCenter({0, c.size.y * 0.5f, 0});
    auto& body = o.addComponent<platform::Rigidbody>();
    body.setMass(c.mass);
    // Released by the manager once aboard.
    body.setKinematic(true);
    o.addComponent<DestinationPoint>();
    // Built inactive, so cargo that is loaded later in the level is neither seen nor touched
    // before it is activated.
    o.setActive(false);
    return o;
}

void cargo(platform::GameObject& group, GamePlayManager& gpm, const level_data::LevelData& level) {
    // One loader for each distinct loadedAt, found again by that name when several boxes share it.
    std::map<std::string, CargoLoader*> loaders;
    for (const level_data::CargoBox& c : level.cargo) {
        // Looking up a new name inserts a null pointer, and the reference lets the lines below
        // fill that entry in place.
        CargoLoader*& loader = loaders[c.loadedAt];
        if (!loader) {
            auto& o = group.scene().createObject("CargoLoader_" + c.loadedAt, &group);
            loader = &o.addComponent<CargoLoader>();
            loader->gpm = gpm;
            // "start" is a reserved word here, not a checkpoint: such a loader is left without
            // one.
            if (c.loadedAt != "start") {
                // Searched under the level's group, so the checkpoints must have been built there
                // before the cargo.
                platform::Transform* zone = group.transform().find(c.loadedAt);
                if (!zone)
                    throw std::invalid_argument(level.file + ": cargo loaded at unknown checkpoint '" +
                                                c.loadedAt + "'");
                loader->checkpoint = zone->gameObject();
            }
        }
        // cargo and offsets are parallel lists: entry i of one belongs to entry i of the other, so
        // they must be filled together and in the same order.
        loader->cargo.push_back(cargoBox(*gpm.boxes, c));
        loader->offsets.push_back(c.offset);
    }
}

}  // namespace

// Makes the waypoints as objects first, then the walkers, since each walker holds references to
// them. A route with walkers needs at least one waypoint, because their starting places are taken
// from the list.
void buildWalkers(platform::GameObject& parent, const level_data::WalkerRoute& route) {
    auto& path = parent.scene().createObject(route.id + "Path", &parent);
    std::vector<platform::GameObject*> points;
    for (std::size_t i = 0; i < route.waypoints.size(); ++i)
        points.push_back(&placed(path, "Waypoint" + std::to_string(i + 1), route.waypoints[i], 0.0f));
    const std::size_t n = points.size();
    for (int k = 0; k < route.count; ++k) {
        // Spread along the route so that a group does not walk as one.
        const std::size_t at = (static_cast<std::size_t>(k) * n) / static_cast<std::size_t>(route.count);
        // The last argument differs for each walker of a route, and the id's length shifts it, so
        // routes with ids of different lengths start from different numbers.
        auto& person = figure(parent, route.id + "Worker" + std::to_string(k + 1), route.waypoints[at],
                              route.human, k + static_cast<int>(route.id.size()));
        auto& walker = person.addComponent<MyWayPoint>();
        // Each walker gets the whole list in the same order, wherever along it he starts.
        for (platform::GameObject* p : points) walker.waypoints.push_back(*p);
        walker.path = path;
        walker.minDistance = route.minDistance;
        walker.speed = route.speed;
        // At most one of these two flags is set; any other mode leaves both false.
        walker.rand = route.mode == level_data::WalkMode::Random;
        walker.reverse = route.mode == level_data::WalkMode::Reverse;
    }
}

void buildTownAmbient(platform::GameObject& town, platform::GameObject& trafficParent,
                      const level_data::MapData& map) {
    auto& people = town.scene().createObject("Workers", &town);
    for (const level_data::WalkerRoute& r : map.walkers) buildWalkers(people, r);
    for (const level_data::SirenCar& s : map.sirenCars) {
        // An empty route is what marks a siren car as parked. It then stands under the town, while
        // a driving one goes with the traffic.
        if (s.route.empty()) {
            parkedSirenCar(town, s);
        } else {
            policeCar(trafficParent, map, s);
        }
    }
    crane(town, map.crane);
    chain(town, map.chain);
    forklift(town, map.forklift);
    for (const level_data::Fan& f : map.fans) fan(town, f);
    helicopter(town, map.helicopter);
}

// Call this once the group's checkpoints exist and gpm.boxes is set: cargo looks up the first by
// name and puts its boxes under the second.
void buildLevelAmbient(platform::GameObject& group, GamePlayManager& gpm,
                       const level_data::LevelData& level) {
    for (const level_data::WalkerRoute& r : level.walkers) buildWalkers(group, r);
    cargo(group, gpm, level);
}

}  // namespace tanker
