/*
 * Builds props, obstacles, traffic routes, pedestrian routes and walker routes from JSON objects,
 * with one function for each kind. Each reader checks the field names before it takes an id from
 * the context, then fills a struct whose defaults stand wherever an optional field is absent. The
 * shared ParseContext gives out ids, converts positions and sizes, and resolves references to
 * nodes and places. Traffic routes also query the context's road graph, so the roads must be in it
 * before such a route is read.
 */
#include "level_data/world_item_readers.h"

namespace tanker::level_data {

namespace {

// Reads an array of positions in file order. `minCount` is the caller's lower bound, and 256 is
// the upper bound for both kinds of walking route. Both callers ask for at least two, the fewest
// points that give a line to walk along.
std::vector<platform::Vec3> readPoints(const JsonReader& reader, const ParseContext& context,
                                       std::size_t minCount) {
    std::vector<platform::Vec3> points;
    for (const JsonReader& point : reader.elements(minCount, 256)) points.push_back(context.position(point));
    return points;
}

}  // namespace

Prop readProp(const JsonReader& reader, ParseContext& context) {
    Prop prop;
    // The shape is read ahead of the field check because it decides which fields are allowed: a
    // box takes `size`, a cylinder `radius` and `height`. A box that gives a radius is therefore
    // refused instead of having the radius passed over.
    const PropShape shape = readChoice<PropShape>(
        reader.at("shape"), {{"box", PropShape::Box}, {"cylinder", PropShape::Cylinder}});
    if (shape == PropShape::Box) {
        reader.expectFields(
            {"id", "kind", "style", "shape", "position", "size", "heading", "colour", "solid", "place"});
    } else {
        reader.expectFields({"id", "kind", "style", "shape", "position", "radius", "height", "heading",
                             "colour", "solid", "place"});
    }
    prop.id = context.newId(reader);
    prop.shape = shape;
    // Without a kind in the file the prop keeps the default kind of Prop, and the style check
    // below works with that.
    if (const auto kind = reader.find("kind")) {
        prop.kind = readChoice<PropKind>(*kind, {{"building", PropKind::Building},
                                                 {"tank", PropKind::Tank},
                                                 {"container", PropKind::Container},
                                                 {"dispenser", PropKind::Dispenser},
                                                 {"ship hull", PropKind::ShipHull},
                                                 {"ship bridge", PropKind::ShipBridge},
                                                 {"derrick", PropKind::Derrick},
                                                 {"water", PropKind::Water},
                                                 {"pavement", PropKind::Pavement},
                                                 {"pipe", PropKind::Pipe},
                                                 {"loading arm", PropKind::LoadingArm},
                                                 {"plinth", PropKind::Plinth},
                                                 {"fence", PropKind::Fence},
                                                 {"hose arm", PropKind::HoseArm},
                                                 {"canopy", PropKind::Canopy},
                                                 {"crane", PropKind::Crane},
                                                 {"forklift", PropKind::Forklift},
                                                 {"drums", PropKind::Drums},
                                                 {"hose reel", PropKind::HoseReel},
                                                 {"gauge", PropKind::Gauge}});
    }
    if (const auto style = reader.find("style")) {
        // Relies on the kind having been read already, so the two blocks must keep this order. The
        // failure is raised on the style field, which is the one that doesn't belong.
        if (prop.kind != PropKind::Building) style->fail("only a building has a style");
        prop.style = readChoice<BuildingStyle>(*style, {{"block", BuildingStyle::Block},
                                                        {"shed", BuildingStyle::Shed},
                                                        {"shop", BuildingStyle::Shop},
                                                        {"hall", BuildingStyle::Hall},
                                                        {"office", BuildingStyle::Office},
                                                        {"kiosk", BuildingStyle::Kiosk}});
    }
    prop.position = context.position(reader.at("position"));
    if (shape == PropShape::Box) {
        prop.size = context.size(reader.at("size"));
    } else {
        // The file gives a radius but a prop stores its full extent, with the height on the y
        // axis: radius 2 and height 5 become a size of {4, 5, 4}.
        const float diameter = 2.0f * reader.at("radius").real(0.01f, 1000.0f);
        prop.size = {diameter, reader.at("height").real(0.01f, 2000.0f), diameter};
    }
    if (const auto heading = reader.find("heading")) prop.heading = context.heading(*heading);
    prop.colour = reader.at("colour").colour();
    if (const auto solid = reader.find("solid")) prop.solid = solid->boolean();
    if (const auto place = reader.find("place")) prop.place = context.placeRef(*place);
    return prop;
}

// An obstacle has no optional fields: the id, kind and position are read each time. Its look and
// size are not for the file to set, since other field names are refused.
Obstacle readObstacle(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "kind", "position"});
    Obstacle obstacle;
    obstacle.id = context.newId(reader);
    obstacle.kind = readChoice<ObstacleKind>(
        reader.at("kind"),
        {{"cone", ObstacleKind::Cone}, {"barrel", ObstacleKind::Barrel}, {"post", ObstacleKind::Post}});
    obstacle.position = context.position(reader.at("position"));
    return obstacle;
}

TrafficRoute readTrafficRoute(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "nodes", "cars", "speed", "trigger", "vehicles"});
    TrafficRoute route;
    route.id = context.newId(reader);
    // The readers are kept beside the ids so that a missing road can be reported at the node where
    // the bad step starts; index i means the same node in both lists. Three is the lower bound
    // because two nodes would only lead back and forth.
    const std::vector<JsonReader> nodes = reader.at("nodes").elements(3, 512);
    for (const JsonReader& node : nodes) route.nodes.push_back(context.nodeRef(node));
    // The loop closes from the last node back to the first; every step must be an open road.
    for (std::size_t i = 0; i < route.nodes.size(); ++i) {
        // With nodes A, B, C the steps are A to B, B to C and C to A. At i = 2 `closing` is true,
        // so `to` wraps round to index 0 instead of reading past the end.
        const bool closing = i + 1 == route.nodes.size();
        const std::string& from = route.nodes[i];
        const std::string& to = route.nodes[closing ? 0 : i + 1];
        if (!context.roads().hasOpenRoad(from, to)) {
            nodes[i].fail("no open road from '" + from + "' " +
                          (closing ? "back to the first node '" : "to '") + to + "'");
        }
    }
    route.cars = reader.at("cars").integer(1, 50);
    route.speed = reader.at("speed").real(0.5f, 30.0f);
    const JsonReader trigger = reader.at("trigger");
    trigger.expectFields({"size", "ahead"});
    route.triggerSize = context.size(trigger.at("size"));
    route.triggerAhead = trigger.at("ahead").real(0.0f, 50.0f);
    if (const auto vehicles = reader.find("vehicles")) {
        // A given list replaces the default vehicles as a whole instead of adding to them. Order
        // and repeats are kept, so car, car, bus gives three entries.
        route.vehicles.clear();
        for (const JsonReader& v : vehicles->elements(1, 50)) {
            route.vehicles.push_back(readChoice<VehicleKind>(v, {{"car", VehicleKind::Car},
                                                                 {"van", VehicleKind::Van},
                                                                 {"pickup", VehicleKind::Pickup},
                                                                 {"taxi", VehicleKind::Taxi},
                                                                 {"bus", VehicleKind::Bus},
                                                                 {"tram", VehicleKind::Tram}}));
        }
    }
    return route;
}

PedestrianRoute readPedestrianRoute(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "path", "speed", "people"});
    PedestrianRoute route;
    route.id = context.newId(reader);
    route.path = readPoints(reader.at("path"), context, 2);
    // The lower limit lies above zero, so a route can't be given people who stand still.
    route.speed = reader.at("speed").real(0.1f, 5.0f);
    for (const JsonReader& person : reader.at("people").elements(1, 64)) {
        person.expectFields({"offset", "endCollider"});
        Pedestrian pedestrian;
        // Each offset is checked by itself against 0 to 1; people need not be listed in order of
        // offset, and two may share one.
        pedestrian.offset = person.at("offset").real(0.0f, 1.0f);
        if (const auto end = person.find("endCollider")) pedestrian.endCollider = end->boolean();
        route.people.push_back(pedestrian);
    }
    return route;
}

// The mode, speed and minimum distance are read for each route, while the count and the human flag
// keep the defaults of WalkerRoute when absent. Speeds have the same limits as on pedestrian
// routes.
WalkerRoute readWalkerRoute(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "waypoints", "mode", "speed", "minDistance", "count", "human"});
    WalkerRoute route;
    route.id = context.newId(reader);
    route.waypoints = readPoints(reader.at("waypoints"), context, 2);
    route.mode = readChoice<WalkMode>(
        reader.at("mode"),
        {{"forward", WalkMode::Forward}, {"reverse", WalkMode::Reverse}, {"random", WalkMode::Random}});
    route.speed = reader.at("speed").real(0.1f, 5.0f);
    route.minDistance = reader.at("minDistance").real(0.0f, 10.0f);
    if (const auto count = reader.find("count")) route.count = count->integer(1, 20);
    if (const auto human = reader.find("human")) route.human = human->boolean();
    return route;
}

}  // namespace tanker::level_data
