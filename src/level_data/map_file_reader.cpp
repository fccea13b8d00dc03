/*
 * Turns map JSON into a MapData, refusing faults while it reads. loadMapFile and readMapText both
 * parse their text and pass the root to readMap, which fixes the order: the size first, then the
 * roads, then a RoadGraph and a ParseContext built on them, then the objects. The object readers
 * share that one context, which checks ids, positions and references against the map as filled so
 * far. An object can therefore refer only to lists stored before its own, and moving a line in
 * readMap can make good references fail.
 */
#include "level_data/map_file_reader.h"

#include <set>
#include <string>

#include "level_data/json_document.h"
#include "level_data/json_reader.h"
#include "level_data/parse_context.h"
#include "level_data/road_graph.h"
#include "level_data/world_item_readers.h"

namespace tanker::level_data {

namespace {

constexpr int kFormat = 1;

// Needs map.size to be set, as node positions are checked against it. Nodes are read before
// segments so that both ends of a segment can be looked up among them.
void readRoads(const JsonReader& roads, MapData& map) {
    roads.expectFields({"nodes", "segments"});
    // Node ids have this set to themselves and do not go through ParseContext::newId, so a road
    // node and a place may share an id.
    std::set<std::string, std::less<>> nodeIds;
    for (const JsonReader& entry : roads.at("nodes").elements(2, 4096)) {
        entry.expectFields({"id", "position"});
        RoadNode node;
        // Kept as a reader of its own so that a repeated id is reported at the id field and not at
        // the whole node.
        const JsonReader id = entry.at("id");
        node.id = id.id();
        if (!nodeIds.insert(node.id).second) id.fail("road node '" + node.id + "' is listed twice");
        node.position = readPosition(entry.at("position"), map.size);
        map.nodes.push_back(node);
    }
    std::set<std::pair<std::string, std::string>> joined;
    for (const JsonReader& entry : roads.at("segments").elements(1, 8192)) {
        entry.expectFields({"from", "to", "width", "closed", "name"});
        RoadSegment segment;
        // Both ends go through the same steps; the pointer picks the member to fill, and the error
        // lands on the end that names the unknown node.
        for (auto [key, end] : {std::pair{"from", &segment.from}, std::pair{"to", &segment.to}}) {
            const JsonReader field = entry.at(key);
            *end = field.text();
            if (nodeIds.find(*end) == nodeIds.end()) field.fail("unknown road node '" + *end + "'");
        }
        // RoadGraph would drop such a loop without a word, so it is refused here.
        if (segment.from == segment.to) entry.fail("a road from '" + segment.from + "' to itself");
        // The two ids are put in order so that direction does not matter: a road from 'b' to 'a'
        // is stored as ('a', 'b') and clashes with one from 'a' to 'b'. RoadGraph keeps one
        // segment per pair of nodes and would silently drop the second.
        const auto key = segment.from < segment.to ? std::pair{segment.from, segment.to}
                                                   : std::pair{segment.to, segment.from};
        if (!joined.insert(key).second) {
            entry.fail("a second road between '" + segment.from + "' and '" + segment.to + "'");
        }
        segment.width = entry.at("width").real(3.0f, 30.0f);
        // A field read through find may be missing, and the member then keeps its default from
        // RoadSegment. expectFields lists optional and required names alike, so a new field must
        // be added there as well as read.
        if (const auto closed = entry.find("closed")) segment.closed = closed->boolean();
        if (const auto name = entry.find("name")) segment.name = name->text();
        map.segments.push_back(segment);
    }
}

// The distance to nearNode may equal the limit: with the node at the origin, a place at (60, 0,
// 80) is exactly 100 m away and passes. The node reference is read first, so an unknown node is
// reported before any distance.
Place readPlace(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "name", "nearNode", "position"});
    Place place;
    place.id = context.newId(reader);
    place.name = reader.at("name").text();
    place.nearNode = context.nodeRef(reader.at("nearNode"));
    place.position = context.position(reader.at("position"));
    context.requireNear(reader.at("position"), place.position, place.nearNode, kMaxPlaceDistance);
    return place;
}

// Without onRoad, roadFrom and roadTo keep their defaults. With it, both names must be known nodes
// joined by a closed road.
EndBarrier readEndBarrier(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "position", "size", "heading", "onRoad"});
    EndBarrier barrier;
    barrier.id = context.newId(reader);
    barrier.position = context.position(reader.at("position"));
    barrier.size = context.size(reader.at("size"));
    if (const auto heading = reader.find("heading")) barrier.heading = context.heading(*heading);
    if (const auto road = reader.find("onRoad")) {
        // Asking for exactly two elements is what makes ends[0] and ends[1] valid.
        const std::vector<JsonReader> ends = road->elements(2, 2);
        barrier.roadFrom = context.nodeRef(ends[0]);
        barrier.roadTo = context.nodeRef(ends[1]);
        // The lookup works in either direction, so the two nodes may be given in any order. The
        // test of closed further down relies on fail not returning when the pointer is null.
        const RoadSegment* segment = context.roads().segmentBetween(barrier.roadFrom, barrier.roadTo);
        if (segment == nullptr)
            road->fail("no road between '" + barrier.roadFrom + "' and '" + barrier.roadTo + "'");
        // A barrier on an open road would fail every truck the route sends along it.
        if (!segment->closed) {
            road->fail("the road between '" + barrier.roadFrom + "' and '" + barrier.roadTo +
                       "' is open; close it first");
        }
    }
    return barrier;
}

// Uses the tighter kMaxNodeDistance, not the limit for places: a zone 60 m from its node is
// refused, although a place there would pass.
FuelZone readFuelZone(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "name", "nearNode", "position", "size"});
    FuelZone zone;
    zone.id = context.newId(reader);
    zone.name = reader.at("name").text();
    zone.nearNode = context.nodeRef(reader.at("nearNode"));
    zone.position = context.position(reader.at("position"));
    zone.size = context.size(reader.at("size"));
    context.requireNear(reader.at("position"), zone.position, zone.nearNode, kMaxNodeDistance);
    return zone;
}

// The optional place is looked up among the places already stored in the map, so readMap must
// store those first. nearNode is required either way, and it alone decides whether the position is
// close enough.
BarrierPole readBarrierPole(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "place", "nearNode", "position", "heading", "length", "trigger", "interval"});
    BarrierPole pole;
    pole.id = context.newId(reader);
    if (const auto place = reader.find("place")) pole.place = context.placeRef(*place);
    pole.nearNode = context.nodeRef(reader.at("nearNode"));
    pole.position = context.position(reader.at("position"));
    context.requireNear(reader.at("position"), pole.position, pole.nearNode, kMaxNodeDistance);
    pole.heading = context.heading(reader.at("heading"));
    pole.length = reader.at("length").real(0.5f, 30.0f);
    pole.triggerSize = context.size(reader.at("trigger"));
    if (const auto interval = reader.find("interval")) pole.interval = interval->real(0.1f, 60.0f);
    return pole;
}

SirenCar readSirenCar(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "kind", "route", "at", "position", "heading"});
    SirenCar car;
    car.id = context.newId(reader);
    car.kind = readChoice<SirenCarKind>(
        reader.at("kind"), {{"police", SirenCarKind::Police}, {"fireEngine", SirenCarKind::FireEngine}});
    const bool onRoute = reader.has("route");
    // Equal answers mean that both fields are there or both are missing, and either case is
    // refused. Past this line, onRoute alone tells which branch has its data.
    if (onRoute == reader.has("position"))
        reader.fail("give either 'route' (driving) or 'position' (parked)");
    if (onRoute) {
        const JsonReader route = reader.at("route");
        car.route = route.text();
        // Looks in the traffic list of the map being filled, so the routes must be stored before
        // the siren cars are read; otherwise a valid route would count as unknown.
        if (findById(context.map().traffic, car.route) == nullptr)
            route.fail("unknown traffic route '" + car.route + "'");
        if (const auto at = reader.find("at")) car.at = at->real(0.0f, 1.0f);
    } else {
        car.position = context.position(reader.at("position"));
        if (const auto heading = reader.find("heading")) car.heading = context.heading(*heading);
    }
    return car;
}

// The position is not compared with the optional place, since requireNear measures from road nodes
// only.
Crane readCrane(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "place", "position", "heading", "height", "jibLength"});
    Crane crane;
    crane.id = context.newId(reader);
    if (const auto place = reader.find("place")) crane.place = context.placeRef(*place);
    crane.position = context.position(reader.at("position"));
    crane.heading = context.heading(reader.at("heading"));
    crane.height = reader.at("height").real(1.0f, 200.0f);
    crane.jibLength = reader.at("jibLength").real(1.0f, 200.0f);
    return crane;
}

Chain readChain(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "anchor", "links", "linkLength", "breakForce", "load"});
    Chain chain;
    chain.id = context.newId(reader);
    chain.anchor = context.position(reader.at("anchor"));
    chain.links = reader.at("links").integer(1, 100);
    chain.linkLength = reader.at("linkLength").real(0.05f, 10.0f);
    chain.breakForce = reader.at("breakForce").real(1.0f, 1.0e7f);
    const JsonReader load = reader.at("load");
    load.expectFields({"size", "mass", "colour"});
    chain.load.size = context.size(load.at("size"));
    chain.load.mass = load.at("mass").real(0.1f, 100000.0f);
    chain.load.colour = load.at("colour").colour();
    // Height of the load's underside with the chain hanging straight down, the ground being at 0.
    // An anchor at 12 with 20 links of 0.5 and a load 2 high gives 12 - 10 - 2 = 0, which just
    // touches the ground and passes. With 24 links it gives -2, and the error speaks of 2 m.
    const float bottom =
        chain.anchor.y - static_cast<float>(chain.links) * chain.linkLength - chain.load.size.y;
    if (bottom < 0.0f) {
        reader.fail("the load would hang " + formatNumber(-bottom) +
                    " m below the ground; shorten the chain");
    }
    return chain;
}

Forklift readForklift(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "position", "heading"});
    Forklift forklift;
    forklift.id = context.newId(reader);
    forklift.position = context.position(reader.at("position"));
    if (const auto heading = reader.find("heading")) forklift.heading = context.heading(*heading);
    return forklift;
}

FlareStack readFlareStack(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "place", "position", "height", "radius"});
    FlareStack flare;
    flare.id = context.newId(reader);
    if (const auto place = reader.find("place")) flare.place = context.placeRef(*place);
    flare.position = context.position(reader.at("position"));
    flare.height = reader.at("height").real(1.0f, 300.0f);
    flare.radius = reader.at("radius").real(0.1f, 20.0f);
    return flare;
}

Fan readFan(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "position", "heading", "spin"});
    Fan fan;
    fan.id = context.newId(reader);
    fan.position = context.position(reader.at("position"));
    if (const auto heading = reader.find("heading")) fan.heading = context.heading(*heading);
    // Unlike heading, spin is required, and it may be negative on any axis.
    fan.spin = reader.at("spin").vec3(-3600.0f, 3600.0f);
    return fan;
}

Helicopter readHelicopter(const JsonReader& reader, ParseContext& context) {
    reader.expectFields({"id", "centre", "radius", "height", "speedMod"});
    Helicopter helicopter;
    helicopter.id = context.newId(reader);
    helicopter.centre = context.position(reader.at("centre"));
    helicopter.radius = reader.at("radius").real(1.0f, 10000.0f);
    helicopter.height = reader.at("height").real(1.0f, 500.0f);
    helicopter.speedMod = reader.at("speedMod").real(-100.0f, 100.0f);
    const platform::Vec2 half = context.map().size / 2.0f;
    // The centre has passed the position check, but the circle round it may still cross an edge.
    // On a map of 1000 by 800 the halves are 500 and 400: a centre at x 300, z -250 with radius
    // 150 reaches 450 and 400 and passes, while radius 151 reaches 401 along z and fails.
    if (std::abs(helicopter.centre.x) + helicopter.radius > half.x ||
        std::abs(helicopter.centre.z) + helicopter.radius > half.y) {
        reader.at("radius").fail("the circle leaves the map");
    }
    return helicopter;
}

MapData readMap(const JsonReader& root) {
    root.expectFields({"format",     "name",         "size",        "groundColour", "roads",   "places",
                       "props",      "obstacles",    "endBarriers", "fuelZones",    "traffic", "pedestrians",
                       "walkers",    "barrierPoles", "sirenCars",   "crane",        "chain",   "forklift",
                       "flareStack", "fans",         "helicopter"});
    MapData map;
    map.file = root.file();
    expectFormat(root, kFormat);
    map.name = root.at("name").text();
    // Must come before readRoads and the object readers, since readPosition measures against this
    // size.
    map.size = root.at("size").vec2(100.0f, 20000.0f);
    map.groundColour = root.at("groundColour").colour();
    readRoads(root.at("roads"), map);

    // Copies the nodes and segments, so it has to be built after readRoads has filled them; roads
    // added to the map later would not be seen.
    const RoadGraph roads(map.nodes, map.segments);
    // Holds references to map and roads, so both must outlive it, and it sees a list as soon as
    // that list is assigned.
    ParseContext context(map, roads);
    // Binds the shared context to a reader so that readList can call it with the entry alone.
    // Using one context for the whole map is what catches an id used twice in different lists.
    auto list = [&](std::string_view key, auto read) {
        return readList(root, key, [&](const JsonReader& entry) { return read(entry, context); });
    };
    // Places go first because barrier poles, the crane and the flare stack look them up. While
    // this list is being read, map.places is still empty; the assignment comes after the last
    // entry.
    map.places = list("places", readPlace);
    map.props = list("props", readProp);
    map.obstacles = list("obstacles", readObstacle);
    map.endBarriers = list("endBarriers", readEndBarrier);
    map.fuelZones = list("fuelZones", readFuelZone);
    // Has to stay ahead of sirenCars, whose driving cars name a route from this list.
    map.traffic = list("traffic", readTrafficRoute);
    map.pedestrians = list("pedestrians", readPedestrianRoute);
    map.walkers = list("walkers", readWalkerRoute);
    map.barrierPoles = list("barrierPoles", readBarrierPole);
    map.sirenCars = list("sirenCars", readSirenCar);
    map.crane = readCrane(root.at("crane"), context);
    map.chain = readChain(root.at("chain"), context);
    map.forklift = readForklift(root.at("forklift"), context);
    map.flareStack = readFlareStack(root.at("flareStack"), context);
    map.fans = list("fans", readFan);
    map.helicopter = readHelicopter(root.at("helicopter"), context);
    return map;
}

}  // namespace

MapData loadMapFile(const std::filesystem::path& file) {
    const nlohmann::json document = readJsonFile(file);
    // Only the last part of the path is passed on: data/map.json becomes map.json.
    const std::string name = file.filename().string();
    return readMap(JsonReader(document, name));
}

// Joins the same path as loadMapFile after parsing, but passes fileName on as given, folders
// included.
MapData readMapText(std::string_view text, const std::string& fileName) {
    const nlohmann::json document = parseJsonText(text, fileName);
    return readMap(JsonReader(document, fileName));
}

}  // namespace tanker::level_data
