/*
 * Turns map data into scene objects: props, obstacles, barriers, fuel zones, traffic, pedestrians
 * and poles. Fixed things are placed with their origin at the base, so shapes and colliders are
 * raised by half their height, and then get the tags and components that give them behaviour. A
 * prop's looks hang on a child, the moving part, and addPropFill and addPropArm add to that child,
 * so buildProp has to come first. Cars and people are spread round closed paths by distance. Child
 * names link these steps, as they do the pole's animation, so they must match.
 */
#include "scenes/world_builders.h"

#include <stdexcept>
#include <string>

#include "game/gameplay/destination_point.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/obstacles.h"
#include "game/world/animation_set.h"
#include "game/world/civilian.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/minimap/mini_map_item.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "scenes/figure_builder.h"
#include "scenes/palette.h"
#include "scenes/prop_model_builder.h"
#include "scenes/scene_shapes.h"
#include "scenes/traffic_car_builder.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

// Full width, height and depth. Obstacles are round, with x as the diameter, so x and z are kept
// equal for the box collider to fit. A value outside the three kinds gets a 1 by 1 by 1 size.
Vec3 obstacleSize(level_data::ObstacleKind kind) {
    switch (kind) {
        case level_data::ObstacleKind::Cone:
            return {0.6f, 0.9f, 0.6f};
        case level_data::ObstacleKind::Barrel:
            return {0.8f, 1.1f, 0.8f};
        case level_data::ObstacleKind::Post:
            return {0.3f, 1.2f, 0.3f};
    }
    return {1.0f, 1.0f, 1.0f};
}

// A fill shows round its darkened casing: a little wider, and a hair taller so that a full one does
// not share the casing's top face.
constexpr float kCasingShade = 0.35f;
constexpr float kFillWiden = 1.06f;
constexpr float kFillOvershoot = 0.02f;
constexpr float kArmThickness = 0.3f;

// `widen` scales the footprint alone; the height is used as given. A cylinder takes its diameter
// from size.x and ignores size.z: 2 wide with a widen of 1.06 gives a radius of 1.06.
Mesh propMesh(const level_data::Prop& prop, float widen, float height) {
    if (prop.shape == level_data::PropShape::Box)
        return Mesh::box({prop.size.x * widen, height, prop.size.z * widen});
    return Mesh::cylinder(prop.size.x * 0.5f * widen, height, 20);
}

platform::GameObject& movingPart(platform::GameObject& propObject) {
    platform::Transform* moving = propObject.transform().find(kPropMovingPart);
    // buildProp gives a prop its moving part, so an object without one was made some other way,
    // and the fill or arm would have nothing to hang on.
    if (!moving) throw std::invalid_argument("'" + propObject.name() + "' is not a prop");
    return moving->gameObject();
}

// The town's cars in many colours; its taxis, buses and trams in their companies' own.
Colour paintOf(VehicleBody body, int n) {
    static constexpr Colour paints[] = {{0.78f, 0.16f, 0.14f, 1}, {0.15f, 0.3f, 0.62f, 1},
                                        {0.92f, 0.92f, 0.9f, 1},  {0.2f, 0.2f, 0.22f, 1},
                                        {0.3f, 0.55f, 0.35f, 1},  {0.55f, 0.58f, 0.62f, 1},
                                        {0.85f, 0.62f, 0.22f, 1}, {0.45f, 0.25f, 0.45f, 1}};
    switch (body) {
        case VehicleBody::Taxi:
            return palette::taxiYellow;
        case VehicleBody::Bus:
            return palette::busOrange;
        case VehicleBody::Tram:
            return palette::tramGreen;
        default:
            // Wraps round the eight paints, so any count from zero up is fine: n = 11 picks index
            // 3. The cast comes before the remainder, as an index has to be unsigned.
            return paints[static_cast<std::size_t>(n) % 8];
    }
}

}  // namespace

// The prop object keeps the id, the place and the collider, and the moving part beneath it draws.
// Turning or shifting that part therefore leaves the prop's own position and its collider alone.
platform::GameObject& buildProp(platform::GameObject& parent, const level_data::Prop& prop) {
    auto& o = placed(parent, prop.id, prop.position, prop.heading);
    auto& moving = parent.scene().createObject(kPropMovingPart, &o);
    if (const BuiltModel* model = propModel(prop)) {
        // Built from the ground up, so it stands on the prop's base: the moving part draws it itself.
        auto& renderer = moving.addComponent<platform::MeshRenderer>(model->mesh, model->materials);
        // Water and paving lie flat: nothing beneath them to shade.
        renderer.castShadows =
            prop.kind != level_data::PropKind::Water && prop.kind != level_data::PropKind::Pavement;
        // Props stand where they are put, unless a cut-scene moves them (it says so).
        renderer.still = true;
    } else {
        // A prop with no model of its own gets a plain box or cylinder in a child named "Shape".
        // addPropFill looks for that name to find what to darken.
        addShape(moving, {"Shape",
                          propMesh(prop, 1.0f, prop.size.y),
                          colourOf(prop.colour),
                          {0.0f, prop.size.y * 0.5f, 0.0f},
                          {}});
    }
    // The collider is a box of the prop's full size even when the shape drawn is a cylinder. It is
    // raised by half the height because the origin is at the base.
    if (prop.solid) {
        auto& box = o.addComponent<platform::BoxCollider>();
        box.setSize(prop.size);
        box.setCenter({0.0f, prop.size.y * 0.5f, 0.0f});
    }
    return o;
}

platform::GameObject* findProp(platform::GameObject& root, const std::string& id) {
    // The name alone is not enough: an object that shares the id but has no moving part is passed
    // over and the search goes on beneath it. The first match, parents before children, wins, and
    // null means there is none.
    if (root.name() == id && root.transform().find(kPropMovingPart)) return &root;
    for (platform::Transform* child : root.transform().children()) {
        if (platform::GameObject* found = findProp(child->gameObject(), id)) return found;
    }
    return nullptr;
}

platform::GameObject& addPropFill(platform::GameObject& propObject, const level_data::Prop& prop) {
    platform::GameObject& moving = movingPart(propObject);
    // A second call returns the fill already there, with its shape and its active state untouched,
    // so the casing is darkened once.
    if (platform::Transform* fill = moving.transform().find(kPropFillPart)) return fill->gameObject();
    platform::Transform* shape = moving.transform().find("Shape");
    // A plain prop is drawn by its "Shape" child and a modelled one by the moving part itself, so
    // the casing's renderer is taken from whichever applies.
    if (auto* r = (shape ? shape->gameObject() : moving).getComponent<platform::Renderer>())
        r->setSharedMaterial(sharedMaterial(colourOf(prop.colour * kCasingShade)));
    // The fill grows from the base, so its shape sits above the part's origin.
    auto& fill = moving.scene().createObject(kPropFillPart, &moving);
    // For a prop 2 high the fill is 2.02 high and its middle is at 1.01, so its foot is at the
    // part's origin. Scaling the fill object in y then raises the top and leaves the foot in
    // place.
    const float height = prop.size.y + kFillOvershoot;
    addShape(fill, {"Shape",
                    propMesh(prop, kFillWiden, height),
                    colourOf(prop.colour),
                    {0.0f, height * 0.5f, 0.0f},
                    {}});
    // The fill starts hidden, so the prop shows just its dark casing until the caller turns the
    // fill on.
    fill.setActive(false);
    return fill;
}

platform::GameObject& addPropArm(platform::GameObject& propObject, const level_data::Prop& prop, float yaw,
                                 float length, float height) {
    platform::GameObject& moving = movingPart(propObject);
    // A prop has one arm. A later call returns the first and does not look at the new yaw, length
    // or height.
    if (platform::Transform* arm = moving.transform().find(kPropArmPart)) return arm->gameObject();
    auto& arm = moving.scene().createObject(kPropArmPart, &moving);
    arm.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
    const Colour colour = colourOf(prop.colour);
    // The mast bridges the gap from the prop's top to the boom: a prop 3 high with its arm at 5
    // gets a mast of 2 with its middle at 4. An arm at or below the top needs none, and the length
    // would be zero or negative.
    if (height > prop.size.y) {
        const float mast = height - prop.size.y;
        addShape(arm, {"Mast",
                       Mesh::cylinder(kArmThickness * 0.5f, mast),
                       colour,
                       {0.0f, prop.size.y + mast * 0.5f, 0.0f},
                       {}});
    }
    // The boom starts at the arm's origin and runs out along +z, so its middle is half the length
    // away. The yaw set above swings the whole of it round the prop's middle.
    addShape(arm, {"Boom",
                   Mesh::box({kArmThickness, kArmThickness, length}),
                   colour,
                   {0.0f, height, length * 0.5f},
                   {}});
    return arm;
}

platform::GameObject& buildObstacle(platform::GameObject& parent, const level_data::Obstacle& obstacle) {
    const Vec3 size = obstacleSize(obstacle.kind);
    auto& o = placed(parent, obstacle.id, obstacle.position, 0.0f);
    o.setTag("Env");
    const Mesh mesh = obstacle.kind == level_data::ObstacleKind::Cone ? Mesh::cone(size.x * 0.5f, size.y)
                                                                      : Mesh::cylinder(size.x * 0.5f, size.y);
    addShape(o, {"Shape", mesh, Colour{1.0f, 0.45f, 0.05f, 1}, {0.0f, size.y * 0.5f, 0.0f}, {}});
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(size);
    box.setCenter({0.0f, size.y * 0.5f, 0.0f});
    o.addComponent<DestinationPoint>();
    return o;
}

platform::GameObject& buildEndBarrier(platform::GameObject& parent, const level_data::EndBarrier& barrier) {
    auto& o = placed(parent, barrier.id, barrier.position, barrier.heading);
    o.setTag("End");
    addShape(o, {"Shape",
                 Mesh::box(barrier.size),
                 Colour{0.85f, 0.1f, 0.1f, 1},
                 {0.0f, barrier.size.y * 0.5f, 0.0f},
                 {}});
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(barrier.size);
    box.setCenter({0.0f, barrier.size.y * 0.5f, 0.0f});
    o.addComponent<DestinationPoint>();
    return o;
}

platform::GameObject& buildFuelZone(platform::GameObject& parent, GamePlayManager& gpm,
                                    const level_data::FuelZone& zone) {
    auto& o = placed(parent, zone.id, zone.position, 0.0f);
    o.setTag("Fuel");
    // The pad is 0.05 thick about 0.03, so its underside is 0.005 above the zone's base and does
    // not share a plane with ground at that height.
    addShape(o, {"Pad",
                 Mesh::box({zone.size.x, 0.05f, zone.size.z}),
                 Colour{0.1f, 0.5f, 0.95f, 1},
                 {0, 0.03f, 0},
                 {}});
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(zone.size);
    box.setCenter({0.0f, zone.size.y * 0.5f, 0.0f});
    // As a trigger the box notices what enters and does not stop it, so a truck can drive onto the
    // pad. The obstacles and end barriers above keep solid boxes.
    box.setTrigger(true);
    o.addComponent<Obstacles>().gpm = gpm;
    auto& marker = o.addComponent<platform::MiniMapItem>();
    marker.colour = Colour{0.1f, 0.5f, 0.95f, 1};
    marker.shape = platform::MarkerShape::Square;
    return o;
}

void buildTrafficRoute(platform::GameObject& parent, const level_data::MapData& map,
                       const level_data::TrafficRoute& route) {
    const std::vector<Vec3> points = trafficLane(map, route.nodes);
    const float length = platform::CatmullRomPath(points, true).length();
    for (int i = 0; i < route.cars; ++i) {
        TrafficCarSpec car;
        car.name = route.id + "Car" + std::to_string(i + 1);
        car.path = points;
        car.speed = route.speed;
        // Spaces the cars evenly round the loop: 3 cars on 300 start at 0, 100 and 200. The length
        // is measured on the same points, closed, that the cars are given. With no cars the loop
        // does not run, so nothing is divided by zero.
        car.startOffset = length * static_cast<float>(i) / static_cast<float>(route.cars);
        car.triggerSize = route.triggerSize;
        car.triggerAhead = route.triggerAhead;
        car.index = i;
        // The route's list of kinds is repeated as often as needed: two kinds and five cars give
        // first, second, first, second, first. An empty list must be caught before the remainder,
        // which would divide by zero.
        car.body = route.vehicles.empty()
                       ? VehicleBody::Car
                       : bodyOf(route.vehicles[static_cast<std::size_t>(i) % route.vehicles.size()]);
        // The length of the route's id shifts the starting paint, so routes do not all begin with
        // the same one: with an id of 6 characters, car 0 takes paint 6 and car 2 wraps to paint
        // 0.
        car.colour = paintOf(car.body, i + static_cast<int>(route.id.size()));
        if (car.body == VehicleBody::Tram) car.voice = sound_kit::TrafficVoice::Tram;
        buildTrafficCar(parent, car);
    }
}

void buildPedestrians(platform::GameObject& parent, const level_data::PedestrianRoute& route) {
    const float length = platform::CatmullRomPath(route.path, true).length();
    int n = 0;
    for (const level_data::Pedestrian& p : route.people) {
        auto& person = parent.scene().createObject(route.id + "Person" + std::to_string(++n), &parent);
        person.setTag("civilian");
        buildFigure(person, FigureOutfit::Townsfolk, n + static_cast<int>(route.id.size()));
        // Kinematic, because the PathFollower sets where the person is; forces and gravity would
        // pull against it.
        person.addComponent<platform::Rigidbody>().setKinematic(true);
        // The volume that frightens it is round; the box is what the truck can hit.
        person.addComponent<platform::SphereCollider>().setRadius(6.0f);
        person.getComponent<platform::SphereCollider>()->setTrigger(true);
        // The box is on a child so that it can carry a tag of its own: the person stays "civilian"
        // while the body is tagged "End", like an end barrier, where the data asks for it.
        auto& hit = parent.scene().createObject("Body", &person);
        if (p.endCollider) hit.setTag("End");
        auto& box = hit.addComponent<platform::BoxCollider>();
        box.setSize({0.6f, 1.7f, 0.6f});
        box.setCenter({0.0f, 0.85f, 0.0f});
        auto& follower = person.addComponent<platform::PathFollower>();
        follower.points = route.path;
        follower.closed = true;
        follower.speed = route.speed;
        // The data gives the offset as a share of the loop: 0.25 on a path 80 long starts the
        // person 20 along it.
        follower.startOffset = length * p.offset;
        person.addComponent<platform::Animator>(figureMoves());
        person.addComponent<Civilian>();
    }
}

platform::GameObject& buildBarrierPole(platform::GameObject& parent, const level_data::BarrierPole& pole) {
    auto& o = placed(parent, pole.id, pole.position, pole.heading);
    o.setTag("pole");
    auto& arm = parent.scene().createObject("Arm", &o);
    // The bar begins at the arm's origin and its middle is half the length out along z, so turning
    // the arm lifts the far end and does not spin the bar about its middle.
    addShape(arm, {"Bar",
                   Mesh::box({0.2f, 0.2f, pole.length}),
                   Colour{0.95f, 0.95f, 0.95f, 1},
                   {0.0f, 1.0f, pole.length * 0.5f},
                   {}});
    using platform::AnimationClip;
    platform::AnimationClip up("up");
    // The track finds its object by name, so "Arm" must match the child created above. Over one
    // second it turns from 0 to -80 degrees about x, which raises the far end; the `down` clip has
    // a single key that holds the arm level.
    up.addTrack("Arm", platform::AnimatedProperty::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {-80.0f, 0, 0}}});
    platform::AnimationClip down("down");
    down.addTrack("Arm", platform::AnimatedProperty::Rotation, {{0.0f, {0, 0, 0}}});
    auto& animator =
        o.addComponent<platform::Animator>(platform::AnimatorController::boolSwitch("goUp", down, up));
    // The trigger is centred on the middle of the bar, not on the post, and is fixed to the pole
    // object, so it stays where it is while the arm swings.
    auto& box = o.addComponent<platform::BoxCollider>();
    box.setSize(pole.triggerSize);
    box.setCenter({0.0f, pole.triggerSize.y * 0.5f, pole.length * 0.5f});
    box.setTrigger(true);
    auto& set = o.addComponent<AnimationSet>();
    set.animator = animator;
    set.time = pole.interval;
    return o;
}

}  // namespace tanker
