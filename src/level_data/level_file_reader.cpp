/*
 * Turns the JSON of one level into a LevelData, checking names against the map and the level
 * itself, and counts and timings against the rules for its number. Both entry points parse their
 * input and hand the root to readLevel, which checks format and mode and then lets LevelReader
 * fill the level along the mission or the free roam path. The methods share one ParseContext and
 * the half-built level, and later fields look up what earlier ones stored: in a mission the number
 * comes first, props precede checkpoints, and checkpoints precede cargo. The first fault throws,
 * so a caller gets a complete level or none.
 */
#include "level_data/level_file_reader.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "level_data/json_document.h"
#include "level_data/json_reader.h"
#include "level_data/level_rules.h"
#include "level_data/parse_context.h"
#include "level_data/road_graph.h"
#include "level_data/world_item_readers.h"

namespace tanker::level_data {

namespace {

// The one value of the root's "format" that is accepted; raising it makes every level file with
// the old number fail to load.
constexpr int kFormat = 1;

// The level's own objects while they are read; props and checkpoints are looked up by later fields.
struct LevelReader {
    const JsonReader& root;
    ParseContext& context;
    // The result, filled in place. The methods are const yet write to it, because const on a
    // method does not reach through a reference member.
    LevelData& level;

    StartPoint readStart(const JsonReader& reader) const {
        reader.expectFields({"nearNode", "position", "heading", "tank"});
        StartPoint start;
        // Optional: a file that leaves it out starts with a full tank, StartPoint's default of 1.
        if (const auto tank = reader.find("tank")) start.tank = tank->real(0.0f, 1.0f);
        start.nearNode = context.nodeRef(reader.at("nearNode"));
        start.position = context.position(reader.at("position"));
        context.requireNear(reader.at("position"), start.position, start.nearNode, kMaxNodeDistance);
        start.heading = context.heading(reader.at("heading"));
        return start;
    }

    // Accepts a prop of this level or of the map and returns its id, not a pointer. The level's
    // props must already be in `level.props`, or a valid name would be reported as unknown.
    std::string propRef(const JsonReader& reader) const {
        std::string id = reader.text();
        if (findById(level.props, id) == nullptr && findById(context.map().props, id) == nullptr) {
            reader.fail("unknown prop '" + id + "'");
        }
        return id;
    }

    PropMotion readMotion(const JsonReader& reader) const {
        reader.expectFields({"prop", "move", "amount"});
        PropMotion motion;
        motion.prop = propRef(reader.at("prop"));
        motion.move = readChoice<MotionKind>(reader.at("move"), {{"swing", MotionKind::Swing},
                                                                 {"rise", MotionKind::Rise},
                                                                 {"lower", MotionKind::Lower},
                                                                 {"fill", MotionKind::Fill}});
        // The meaning and range of the amount depend on the move, so the move is read first.
        const JsonReader amount = reader.at("amount");
        switch (motion.move) {
            case MotionKind::Swing:
                // Signed, as a swing can go either way, up to two full turns; zero is accepted.
                motion.amount = amount.real(-720.0f, 720.0f);
                break;
            case MotionKind::Rise:
            case MotionKind::Lower:
                // The direction lies in the kind, so both take a positive distance: lowering by 3
                // metres is "lower" with 3, and -3 fails.
                motion.amount = amount.real(0.01f, 100.0f);
                break;
            case MotionKind::Fill:
                // A share of the prop's height, so 1 is full; the lower bound keeps the prop from
                // being scaled to nothing.
                motion.amount = amount.real(0.01f, 1.0f);
                break;
        }
        return motion;
    }

    Cutscene readCutscene(const JsonReader& reader) const {
        reader.expectFields({"duration", "camera", "truckModel", "motion"});
        Cutscene cutscene;
        const JsonReader duration = reader.at("duration");
        cutscene.duration = duration.real(0.1f, 60.0f);
        // The trigger zones fade the shot out after a fixed delay; a shot of another length would be cut or
        // frozen.
        const float delay = cutsceneDelayFor(level.level);
        // An exact float comparison works because the delays are whole seconds, which a float
        // holds exactly. In level 4 the delay is 13, so 13 passes and 13.5 fails.
        if (cutscene.duration != delay) {
            duration.fail(formatNumber(cutscene.duration) + " s, but level " + std::to_string(level.level) +
                          " cuts its shots after " + formatNumber(delay) + " s");
        }
        const JsonReader camera = reader.at("camera");
        camera.expectFields({"path", "lookAt"});
        // Travelling needs at least two points, a start and an end.
        for (const JsonReader& point : camera.at("path").elements(2, 64)) {
            cutscene.camera.path.push_back(context.position(point));
        }
        cutscene.camera.lookAt = context.position(camera.at("lookAt"));
        const JsonReader truck = reader.at("truckModel");
        truck.expectFields({"position", "heading"});
        cutscene.truckPosition = context.position(truck.at("position"));
        cutscene.truckHeading = context.heading(truck.at("heading"));
        // The list is required and may not be empty: a cut-scene has between 1 and 16 motions.
        for (const JsonReader& motion : reader.at("motion").elements(1, 16)) {
            cutscene.motions.push_back(readMotion(motion));
        }
        return cutscene;
    }

    // `wantsCutscene` is decided by the checkpoint's place in the chain, and the file must agree
    // both ways: a missing cut-scene fails, and so does one that is not wanted.
    Checkpoint readCheckpoint(const JsonReader& reader, bool wantsCutscene) const {
        reader.expectFields({"id", "place", "nearNode", "position", "size", "cutscene", "tank"});
        Checkpoint checkpoint;
        checkpoint.id = context.newId(reader);
        if (const auto place = reader.find("place")) checkpoint.place = context.placeRef(*place);
        checkpoint.nearNode = context.nodeRef(reader.at("nearNode"));
        checkpoint.position = context.position(reader.at("position"));
        context.requireNear(reader.at("position"), checkpoint.position, checkpoint.nearNode,
                            kMaxNodeDistance);
        checkpoint.size = reader.at("size").vec3(1.0f, 100.0f);
        const auto cutscene = reader.find("cutscene");
        if (wantsCutscene && !cutscene) {
            reader.fail(std::string("missing field 'cutscene'") +
                        (level.level == 1 ? " (level 1's filling shot)"
                                          : " (every checkpoint but the last has one)"));
        }
        if (!wantsCutscene && cutscene)
            cutscene->fail("the last checkpoint ends the level with the win camera, not a cut-scene");
        // Past the two checks above, a cut-scene is present exactly when it is wanted, so the
        // optional stays empty only on a checkpoint that must not have one.
        if (cutscene) checkpoint.cutscene = readCutscene(*cutscene);
        // There is no word for "nothing happens": leaving the field out keeps TankChange::None.
        if (const auto tank = reader.find("tank")) {
            checkpoint.tank =
                readChoice<TankChange>(*tank, {{"fill", TankChange::Fill}, {"deliver", TankChange::Deliver}});
        }
        return checkpoint;
    }

    // Needs `level.level` to be set, since the length of the chain, the cut-scene rule and the
    // shot's duration all follow from it.
    void readCheckpoints() const {
        const JsonReader list = root.at("checkpoints");
        const std::vector<JsonReader> entries = list.elements();
        const int wanted = checkpointCountFor(level.level);
        if (static_cast<int>(entries.size()) != wanted) {
            list.fail("level " + std::to_string(level.level) + " plays a chain of " + std::to_string(wanted) +
                      (wanted == 1 ? " checkpoint" : " checkpoints") + ", this file lists " +
                      std::to_string(entries.size()));
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const bool last = i + 1 == entries.size();
            // Level 3 has three checkpoints, so the first two want a cut-scene and the third does
            // not. Level 1 has a single one, which is the last but still wants its filling shot.
            level.checkpoints.push_back(readCheckpoint(entries[i], !last || level.level == 1));
        }
    }

    WinCamera readWinCamera(const JsonReader& reader) const {
        reader.expectFields({"radius", "height", "degreesPerSecond"});
        WinCamera camera;
        camera.radius = reader.at("radius").real(2.0f, 100.0f);
        camera.height = reader.at("height").real(0.5f, 100.0f);
        // At least one degree a second, so the camera keeps moving, and at most one full turn a
        // second.
        camera.degreesPerSecond = reader.at("degreesPerSecond").real(1.0f, 360.0f);
        return camera;
    }

    void readFuelZones() const {
        const auto list = root.find("fuelZones");
        if (!list) return;
        // The entries name zones the map owns, so they are looked up rather than registered as new
        // ids. That is why repeats are caught here, by comparing with the ids already accepted.
        for (const JsonReader& entry : list->elements()) {
            std::string id = entry.text();
            if (findById(context.map().fuelZones, id) == nullptr)
                entry.fail("unknown fuel zone '" + id + "'");
            for (const std::string& taken : level.fuelZones) {
                if (taken == id) entry.fail("fuel zone '" + id + "' is listed twice");
            }
            level.fuelZones.push_back(std::move(id));
        }
    }

    CargoBox readCargo(const JsonReader& reader) const {
        CargoBox cargo;
        // Read before expectFields, because the kind decides which fields are allowed: a drum
        // gives radius and height, a crate gives size. A crate with a radius therefore fails as
        // having an unknown field.
        cargo.kind = readChoice<CargoKind>(reader.at("kind"),
                                           {{"drum", CargoKind::Drum}, {"crate", CargoKind::Crate}});
        if (cargo.kind == CargoKind::Drum) {
            reader.expectFields({"id", "kind", "loadedAt", "offset", "radius", "height", "mass"});
        } else {
            reader.expectFields({"id", "kind", "loadedAt", "offset", "size", "mass"});
        }
        cargo.id = context.newId(reader);
        const JsonReader loadedAt = reader.at("loadedAt");
        cargo.loadedAt = loadedAt.text();
        // Looks only at checkpoints already stored, so cargo has to be read after the whole chain.
        if (cargo.loadedAt != "start" && findById(level.checkpoints, cargo.loadedAt) == nullptr) {
            loadedAt.fail("expected \"start\" or a checkpoint id, got '" + cargo.loadedAt + "'");
        }
        cargo.offset = reader.at("offset").vec3(-10.0f, 10.0f);
        if (cargo.kind == CargoKind::Drum) {
            // The file gives a radius but CargoBox keeps a full extent: radius 0.3 and height 0.9
            // become the size (0.6, 0.9, 0.6).
            const float diameter = 2.0f * reader.at("radius").real(0.05f, 2.0f);
            cargo.size = {diameter, reader.at("height").real(0.05f, 4.0f), diameter};
        } else {
            cargo.size = reader.at("size").vec3(0.05f, 4.0f);
        }
        cargo.mass = reader.at("mass").real(0.1f, 10000.0f);
        return cargo;
    }

    Fire readFire(const JsonReader& reader) const {
        reader.expectFields({"id", "place", "nearNode", "position", "radius"});
        Fire fire;
        fire.id = context.newId(reader);
        if (const auto place = reader.find("place")) fire.place = context.placeRef(*place);
        fire.nearNode = context.nodeRef(reader.at("nearNode"));
        fire.position = context.position(reader.at("position"));
        context.requireNear(reader.at("position"), fire.position, fire.nearNode, kMaxNodeDistance);
        fire.radius = reader.at("radius").real(0.1f, 20.0f);
        return fire;
    }

    void readFires() const {
        const auto list = root.find("fires");
        if (!list) return;
        const std::vector<JsonReader> entries = list->elements();
        // An empty list passes this test in any level. Free roam is refused here too when it lists
        // a fire, because its level number stays 0.
        if (!entries.empty() && !firesAllowedIn(level.level)) {
            list->fail(level.mode == LevelMode::FreeRoam
                           ? std::string("free roam has no fires to put out")
                           : "level " + std::to_string(level.level) +
                                 " has no fire objective (fires belong to levels 5, 7 and 8)");
        }
        for (const JsonReader& entry : entries) level.fires.push_back(readFire(entry));
        // The first fire put out brings the message to put out the City shop; the second ends the level.
        if (firesEndLevel(level.level)) {
            // The count is settled before the second fire is indexed below.
            if (level.fires.size() != 2) {
                list->fail("level " + std::to_string(level.level) +
                           " has two fires, the second at the City shop; this file lists " +
                           std::to_string(level.fires.size()));
            }
            // Fires are stored in file order, so entry 1 is the source of fire 1 and the message
            // points at the right element. The place is optional for a fire in general, but a
            // second fire without one fails here.
            if (level.fires[1].place != kCityShopPlace) {
                entries[1].fail("the second fire is the City shop's: its place must be '" +
                                std::string(kCityShopPlace) + "'");
            }
        }
    }

    void readMission(int expectedLevel) const {
        const JsonReader number = root.at("level");
        // Set before anything else, as the budget, chain, cut-scene and fire rules are all chosen
        // by this number.
        level.level = number.integer(1, kMissionLevels);
        // With kAnyLevel, which is below kFreeRoamLevel, the test is skipped and any mission
        // number from 1 to 8 will do.
        if (expectedLevel > kFreeRoamLevel && level.level != expectedLevel) {
            number.fail("this file holds level " + std::to_string(expectedLevel) + ", not " +
                        std::to_string(level.level));
        }
        const JsonReader budget = root.at("budget");
        level.budget = budget.real(1.0f, 100000.0f);
        // Exact comparison again: the budgets are 300, 500 and 700, whole numbers that survive the
        // conversion to float.
        if (level.budget != budgetFor(level.level)) {
            budget.fail(formatNumber(level.budget) + " s, but level " + std::to_string(level.level) +
                        " counts down from " + formatNumber(budgetFor(level.level)) + " s");
        }
        // Props must be in place before the checkpoints, whose cut-scene motions name them.
        readCommon();
        readCheckpoints();
        level.winCamera = readWinCamera(root.at("winCamera"));
        // Goes through a lambda because readCargo is a member that needs the checkpoints read
        // above, unlike the free functions used in readCommon.
        level.cargo = readList(root, "cargo", [this](const JsonReader& entry) { return readCargo(entry); });
        readFires();
    }

    void readFreeRoam() const {
        // A checkpoint would leave the truck frozen after its cut-scene; a countdown would end a free drive.
        const std::pair<std::string_view, std::string_view> missionOnly[] = {
            {"level", "no level number"},
            {"budget", "no countdown"},
            {"checkpoints", "no checkpoints"},
            {"winCamera", "no win camera"},
            {"cargo", "no cargo"}};
        for (const auto& [key, what] : missionOnly) {
            // readLevel lets these fields through because its list covers both modes, so they are
            // refused here. Failing on the field's own reader puts its name in the message.
            if (root.has(key)) root.at(key).fail("free roam has " + std::string(what));
        }
        readCommon();
        readFires();
    }

    void readCommon() const {
        if (const auto title = root.find("title")) level.title = title->text();
        // Reads one list of the root with a function taking an entry and the context. `read` is
        // generic because each function returns a different type.
        auto list = [this](std::string_view key, auto read) {
            return readList(root, key, [&](const JsonReader& entry) { return read(entry, context); });
        };
        // Props first: the start and the cut-scenes may name them.
        level.props = list("props", readProp);
        level.start = readStart(root.at("start"));
        readFuelZones();
        level.traffic = list("traffic", readTrafficRoute);
        level.pedestrians = list("pedestrians", readPedestrianRoute);
        level.walkers = list("walkers", readWalkerRoute);
        level.obstacles = list("obstacles", readObstacle);
    }
};

LevelData readLevel(const JsonReader& root, const MapData& map, int expectedLevel) {
    const RoadGraph roads(map.nodes, map.segments);
    ParseContext context(map, roads);
    // Done before the level's own objects ask the context for new ids, so that the map's are known
    // by then.
    context.takeIdsOf(map);
    LevelData level;
    level.file = root.file();
    // One list for both modes, checked before the mode is known. A new root field must be added
    // here, and to the table in readFreeRoam if only missions may have it.
    root.expectFields({"format", "mode", "level", "title", "budget", "start", "checkpoints", "winCamera",
                       "fuelZones", "traffic", "pedestrians", "walkers", "props", "obstacles", "cargo",
                       "fires"});
    expectFormat(root, kFormat);
    const JsonReader mode = root.at("mode");
    level.mode =
        readChoice<LevelMode>(mode, {{"mission", LevelMode::Mission}, {"freeRoam", LevelMode::FreeRoam}});
    // kAnyLevel matches neither this test nor the next, so the file's own mode decides.
    if (expectedLevel == kFreeRoamLevel && level.mode != LevelMode::FreeRoam) {
        mode.fail("this file holds free roam: expected \"freeRoam\"");
    }
    if (expectedLevel > kFreeRoamLevel && level.mode != LevelMode::Mission) {
        mode.fail("this file holds a mission: expected \"mission\"");
    }
    // Holds references to locals of this function, so it must not outlive the call; the level
    // itself is returned by value.
    const LevelReader reader{root, context, level};
    if (level.mode == LevelMode::Mission) {
        reader.readMission(expectedLevel);
    } else {
        reader.readFreeRoam();
    }
    return level;
}

}  // namespace

LevelData loadLevelFile(const std::filesystem::path& file, const MapData& map, int expectedLevel) {
    const nlohmann::json document = readJsonFile(file);
    // Messages show the bare file name without its directories. Both this and the document need to
    // be named variables, because JsonReader keeps pointers to them while the level is read.
    const std::string name = file.filename().string();
    return readLevel(JsonReader(document, name), map, expectedLevel);
}

LevelData readLevelText(std::string_view text, const std::string& fileName, const MapData& map,
                        int expectedLevel) {
    const nlohmann::json document = parseJsonText(text, fileName);
    return readLevel(JsonReader(document, fileName), map, expectedLevel);
}

}  // namespace tanker::level_data
