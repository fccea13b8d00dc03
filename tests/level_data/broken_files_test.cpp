// A table of broken level files, each written over a copy of the shipped
// ones: loading the folder fails with exactly one line that names the file
// and the fault.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level_data/game_world_data.h"
#include "level_data/level_data_error.h"
#include "shipped_world.h"

namespace tanker::level_data::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Edit = std::function<void(const fs::path& dir)>;

// Reads in binary mode, so the bytes come back unchanged and line ends are not translated. A file
// that cannot be opened gives an empty string instead of an error: replaceText then reports that
// its search text is not there, and editJson fails in Json::parse.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, destroyed at the end of the statement. That flushes and closes the
// file, so the whole text is written before loadWorld opens it. With trunc, a shorter text leaves
// no tail of the longer one behind.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Builds an edit that parses the file, lets change alter the document and writes it back. It suits
// wrong values in a well-formed file. A Json object holds a field name only once, and dump lays
// the text out anew with the fields in sorted order, so repeated fields, syntax errors and cases
// that expect a line and column use replaceText or contentOf instead.
Edit editJson(std::string file, std::function<void(Json&)> change) {
    // The file name and the change are captured by value because the edit outlives this call: it
    // is stored in a table and runs later, once the fixture has made a folder.
    return [file, change](const fs::path& dir) {
        Json document = Json::parse(readText(dir / file));
        // On a mutable Json object, operator[] adds a field that is missing instead of failing.
        // Cases use this to plant an unknown field such as 'sise'; a mistyped path in a change
        // would likewise add a field, and the load would then not give the expected line.
        change(document);
        writeText(dir / file, document.dump(2));
    };
}

// Builds an edit on the raw text that swaps the first occurrence of one string and leaves all
// other bytes alone, so line and column can be predicted. NotANumber puts NaN where 500 stood: two
// spaces, eight characters for the quoted name, a colon and a space come first, so the N is at
// column 13.
Edit replaceText(std::string file, std::string from, std::string to) {
    return [file, from, to](const fs::path& dir) {
        std::string text = readText(dir / file);
        const std::size_t at = text.find(from);
        // If the shipped file no longer contains the search text, the case would test nothing, so
        // this is a failure. ASSERT_NE needs a function that returns void, as this lambda does; it
        // leaves the lambda before anything is written.
        ASSERT_NE(at, std::string::npos) << "'" << from << "' is not in " << file;
        writeText(dir / file, text.replace(at, from.size(), to));
    };
}

// Builds an edit that ignores the shipped content, so the line and column a case expects follow
// from the literal in the table alone.
Edit contentOf(std::string file, std::string text) {
    return [file, text](const fs::path& dir) { writeText(dir / file, text); };
}

// One row of a table: how to break the copied folder, and the exact message that loading it must
// give.
struct BrokenFile {
    // Becomes the last part of the test's name and of its folder's name, so it must be unique
    // within its table and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Runs once per test, on that test's own copy of the folder, so it may change, delete or
    // replace files freely.
    Edit edit;
    std::string expected;  // "{dir}" stands for the folder read
};

// Gives each case a private, complete copy of the shipped level files. Because the copy starts out
// whole, the fault that the case's edit puts in is what the load has to report, and the shipped
// files themselves are never written to.
class BrokenFiles : public ::testing::TestWithParam<BrokenFile> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the test name
        // keeps the cases of one process apart. For a parameterised test that name contains a
        // slash, as in "FailWithOneLineNamingTheFileAndTheFault/MissingColon", so the path is two
        // folders deep.
        dir_ = fs::temp_directory_path() / ("tanker-levels-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a folder of this name. It is cleared first, because
        // fs::copy without options refuses to overwrite an existing file.
        fs::remove_all(dir_);
        // The plural form is needed: the slash in the test name means that the parent folder may
        // not exist yet either.
        fs::create_directories(dir_);
        // The target is a folder, so each file is copied into it under its own name.
        for (const auto& entry : fs::directory_iterator(shippedLevelsDir())) fs::copy(entry.path(), dir_);
    }
    // GoogleTest also calls this after a failed assertion in the test body, so failing cases
    // remove their copy too.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Breaks the copy, loads it and compares the whole message, not just a part of it. A change to the
// wording, path or range in a loader message therefore has to be made in the tables as well. An
// exception of another type is not caught here, and GoogleTest reports it as a failure.
TEST_P(BrokenFiles, FailWithOneLineNamingTheFileAndTheFault) {
    const BrokenFile& c = GetParam();
    c.edit(dir_);
    std::string expected = c.expected;
    // The folder's name is known only at run time, so the table holds a placeholder and its five
    // characters are replaced here. Only the first one is replaced; a message that names the
    // folder twice would need a loop.
    if (const std::size_t at = expected.find("{dir}"); at != std::string::npos)
        expected.replace(at, 5, dir_.string());
    try {
        loadWorld(dir_);
        // FAIL records the failure and returns from the test. It does not throw, so the handler
        // below never sees it.
        FAIL() << "loaded without an error";
    } catch (const LevelDataError& e) {
        const std::string line = e.what();
        EXPECT_EQ(line, expected);
        // The comparison above would accept a line break that the table expects too. This check
        // holds the one-line rule separately, and it still runs when the comparison fails, since
        // EXPECT_EQ does not stop the test.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

// Shared tail of the message for a position outside the map. The row that uses it wraps its first
// part in std::string, because two character pointers cannot be joined with +.
const char* const kOutsideMap =
    "lies outside the map (x from -750 to 750, z from -750 to 750, height from -50 to 500)";

const BrokenFile kBrokenFiles[] = {
    // Syntax, with the line and column of the byte that broke it.
    {"MissingColon", contentOf("level2.json", "{\n  \"format\": 1,\n  \"mode\" \"mission\"\n}\n"),
     "level2.json: line 3, column 18: invalid JSON: syntax error while parsing object separator - unexpected "
     "string "
     "literal; expected ':'"},
    {"CutShort", contentOf("level5.json", "{\n  \"format\": 1,\n  \"mode\": \"mission\",\n"),
     "level5.json: line 4, column 1: invalid JSON: syntax error while parsing object key - unexpected end of "
     "input; "
     "expected string literal"},
    {"EmptyFile", contentOf("map.json", ""),
     "map.json: line 1, column 1: invalid JSON: syntax error while parsing value - unexpected end of input; "
     "expected "
     "'[', '{', or a literal"},
    {"NotANumber", replaceText("level1.json", "\"budget\": 500", "\"budget\": NaN"),
     "level1.json: line 6, column 13: invalid JSON: syntax error while parsing value - invalid literal; last "
     "read: "
     "'\"budget\": N'"},
    {"InfiniteNumber",
     contentOf("level1.json", "{\n  \"format\": 1,\n  \"mode\": \"mission\",\n  \"level\": 1e999\n}\n"),
     "level1.json: line 4, column 12: number 1e999 is too large to be a finite number"},
    {"FieldTwice", replaceText("level1.json", "\"budget\": 500,", "\"budget\": 500, \"budget\": 400,"),
     "level1.json: field 'budget' appears twice"},
    {"NestedFieldTwice",
     replaceText("level1.json", "\"size\": [12, 6, 16],", "\"size\": [12, 6, 16], \"size\": [1, 1, 1],"),
     "level1.json: checkpoints[0]: field 'size' appears twice"},

    // Files that are not there or not objects.
    {"MissingFile", [](const fs::path& dir) { fs::remove(dir / "level4.json"); },
     "level4.json: cannot read {dir}/level4.json: No such file or directory"},
    {"FolderInsteadOfFile",
     [](const fs::path& dir) {
         // The file has to go first, because a folder cannot be created under a name that a file
         // still holds.
         fs::remove(dir / "freeroam.json");
         fs::create_directory(dir / "freeroam.json");
     },
     "freeroam.json: cannot read {dir}/freeroam.json: it is a folder"},
    {"NotAnObject", contentOf("level6.json", "[]"), "level6.json: expected an object, got an array"},
    {"NewerFormat", editJson("map.json", [](Json& j) { j["format"] = 2; }),
     "map.json: format: this game reads format 1, not 2"},

    // Fields missing, unknown or of the wrong type.
    {"MissingField", editJson("level3.json", [](Json& j) { j["checkpoints"][1].erase("position"); }),
     "level3.json: checkpoints[1]: missing field 'position'"},
    {"UnknownField", editJson("level1.json", [](Json& j) { j["checkpoints"][0]["sise"] = 3; }),
     "level1.json: checkpoints[0]: unknown field 'sise'"},
    {"WrongType", editJson("level3.json", [](Json& j) { j["checkpoints"][1]["position"] = "north"; }),
     "level3.json: checkpoints[1].position: expected an array of 3 numbers, got a string"},
    {"ShortVector",
     editJson("level3.json",
              [](Json& j) {
                  // A braced list of plain numbers becomes a Json array, here with two entries
                  // where three are expected.
                  j["checkpoints"][0]["size"] = {12, 6};
              }),
     "level3.json: checkpoints[0].size: expected an array of 3 numbers, got 2 entries"},
    // What a prop is decides how it is drawn: a kind or a style the game does not know is refused.
    {"UnknownPropKind", editJson("map.json", [](Json& j) { j["props"][2]["kind"] = "castle"; }),
     "map.json: props[2].kind: 'castle' is not one of: building, tank, container, dispenser, ship hull, ship "
     "bridge, derrick, water, pavement, pipe, loading arm, plinth, fence, hose arm, canopy, crane, forklift, "
     "drums, hose reel, gauge"},
    {"UnknownBuildingStyle", editJson("map.json", [](Json& j) { j["props"][2]["style"] = "castle"; }),
     "map.json: props[2].style: 'castle' is not one of: block, shed, shop, hall, office, kiosk"},
    {"UnknownVehicle", editJson("map.json", [](Json& j) { j["traffic"][0]["vehicles"][1] = "rocket"; }),
     "map.json: traffic[0].vehicles[1]: 'rocket' is not one of: car, van, pickup, taxi, bus, tram"},
    {"NoVehicles", editJson("map.json", [](Json& j) { j["traffic"][0]["vehicles"] = Json::array(); }),
     "map.json: traffic[0].vehicles: expected at least 1 entries, got 0"},
    {"StyleOnATank", editJson("map.json", [](Json& j) { j["props"][5]["style"] = "shed"; }),
     "map.json: props[5].style: only a building has a style"},
    {"FractionalCount", editJson("map.json", [](Json& j) { j["chain"]["links"] = 2.5; }),
     "map.json: chain.links: expected a whole number, got 2.5"},
    {"BadChoice",
     editJson("level3.json", [](Json& j) { j["checkpoints"][0]["cutscene"]["motion"][0]["move"] = "spin"; }),
     "level3.json: checkpoints[0].cutscene.motion[0].move: 'spin' is not one of: swing, rise, lower, fill"},
    {"BadTankChange", editJson("level4.json", [](Json& j) { j["checkpoints"][0]["tank"] = "spill"; }),
     "level4.json: checkpoints[0].tank: 'spill' is not one of: fill, deliver"},
    {"TankOverFull", editJson("level2.json", [](Json& j) { j["start"]["tank"] = 1.5; }),
     "level2.json: start.tank: 1.5 is out of range (from 0 to 1)"},
    {"BadColour", editJson("map.json", [](Json& j) { j["props"][0]["colour"] = "blue"; }),
     "map.json: props[0].colour: expected a colour \"#rrggbb\", got 'blue'"},

    // Numbers out of range, huge ones included.
    {"HugePosition", editJson("level6.json", [](Json& j) { j["start"]["position"][0] = 1e30; }),
     std::string("level6.json: start.position: (1e+30, 0, 20) ") + kOutsideMap},
    {"HugeSize", editJson("level2.json", [](Json& j) { j["checkpoints"][0]["size"][1] = 1e300; }),
     "level2.json: checkpoints[0].size[1]: 1e+300 is out of range (from 1 to 100)"},
    {"NegativeCount", editJson("map.json", [](Json& j) { j["traffic"][0]["cars"] = -3; }),
     "map.json: traffic[0].cars: -3 is out of range (from 1 to 50)"},
    {"HugeCount", editJson("map.json", [](Json& j) { j["chain"]["links"] = 18446744073709551615ull; }),
     "map.json: chain.links: 18446744073709551615 is out of range (from 1 to 100)"},
    {"FarFromItsNode",
     editJson("level2.json",
              [](Json& j) {
                  // The point is well inside the map bounds, so the distance to the road node is
                  // what gets reported: 50 m against a limit of 40 m.
                  j["checkpoints"][0]["position"] = {0, 0, -100};
              }),
     "level2.json: checkpoints[0].position: lies 50 m from its road node 'pump_city' (at most 40 m)"},
    {"LoadBelowGround", editJson("map.json", [](Json& j) { j["chain"]["links"] = 30; }),
     "map.json: chain: the load would hang 20.5 m below the ground; shorten the chain"},

    // References to objects that are not there.
    {"UnknownNode", editJson("level2.json", [](Json& j) { j["checkpoints"][0]["nearNode"] = "n99"; }),
     "level2.json: checkpoints[0].nearNode: unknown road node 'n99'"},
    {"SegmentToNowhere", editJson("map.json", [](Json& j) { j["roads"]["segments"][0]["to"] = "nowhere"; }),
     "map.json: roads.segments[0].to: unknown road node 'nowhere'"},
    {"NodeTwice", editJson("map.json", [](Json& j) { j["roads"]["nodes"][1]["id"] = "ring_sw"; }),
     "map.json: roads.nodes[1].id: road node 'ring_sw' is listed twice"},
    {"UnknownFuelZone", editJson("level2.json", [](Json& j) { j["fuelZones"] = {"fuel_nowhere"}; }),
     "level2.json: fuelZones[0]: unknown fuel zone 'fuel_nowhere'"},
    {"UnknownProp",
     editJson("level3.json", [](Json& j) { j["checkpoints"][0]["cutscene"]["motion"][0]["prop"] = "ghost"; }),
     "level3.json: checkpoints[0].cutscene.motion[0].prop: unknown prop 'ghost'"},
    {"UnknownCargoCheckpoint", editJson("level5.json", [](Json& j) { j["cargo"][0]["loadedAt"] = "dock"; }),
     "level5.json: cargo[0].loadedAt: expected \"start\" or a checkpoint id, got 'dock'"},
    {"IdOfTheMap", editJson("level1.json", [](Json& j) { j["props"][0]["id"] = "depot_office"; }),
     "level1.json: props[0].id: id 'depot_office' is already used by another object"},
    {"TrafficOffTheRoads", editJson("map.json", [](Json& j) { j["traffic"][1]["nodes"][2] = "quay_c"; }),
     "map.json: traffic[1].nodes[1]: no open road from 'town_s' to 'quay_c'"},
    {"TrafficLoopLeftOpen", editJson("level3.json", [](Json& j) { j["traffic"][0]["nodes"].erase(6); }),
     "level3.json: traffic[0].nodes[5]: no open road from 'ring_w2' back to the first node 'ring_w'"},
    {"BarrierOnAnOpenRoad",
     editJson("map.json",
              [](Json& j) {
                  // Two strings in braces become an array, not an object with one field. The
                  // expected line depends on the shipped map having an open road between these two
                  // nodes; without it, the message could not call the road open.
                  j["endBarriers"][4]["onRoad"] = {"centre", "town_e"};
              }),
     "map.json: endBarriers[4].onRoad: the road between 'centre' and 'town_e' is open; close it first"},
    {"SirenCarBothDrivingAndParked",
     editJson("map.json",
              [](Json& j) {
                  // The shipped car already has a route, so adding a position gives it both. The
                  // map's origin is within the bounds, so the position is not at fault by itself.
                  j["sirenCars"][0]["position"] = {0, 0, 0};
              }),
     "map.json: sirenCars[0]: give either 'route' (driving) or 'position' (parked)"},

    // What the game plays: chains, shots, budgets, fires.
    {"OneCheckpointTooMany",
     editJson("level2.json",
              [](Json& j) {
                  // Copied out before the push_back, since growing the array may move its
                  // elements. The last checkpoint of level 2 has no cut-scene, so once the copy
                  // follows it, it also breaks the rule that every checkpoint but the last has
                  // one. The expected line therefore fixes an order too: the count is reported
                  // first.
                  Json extra = j["checkpoints"][1];
                  // A fresh id keeps a repeated id from being a second fault in the file.
                  extra["id"] = "deliver_again";
                  j["checkpoints"].push_back(extra);
              }),
     "level2.json: checkpoints: level 2 plays a chain of 2 checkpoints, this file lists 3"},
    {"LevelOneWithTwoCheckpoints",
     editJson("level1.json",
              [](Json& j) {
                  // The same step from one checkpoint to two. It also covers the singular wording,
                  // "1 checkpoint", which the level 2 case does not reach.
                  Json extra = j["checkpoints"][0];
                  extra["id"] = "fill_again";
                  j["checkpoints"].push_back(extra);
              }),
     "level1.json: checkpoints: level 1 plays a chain of 1 checkpoint, this file lists 2"},
    {"MissingCutscene", editJson("level7.json", [](Json& j) { j["checkpoints"][0].erase("cutscene"); }),
     "level7.json: checkpoints[0]: missing field 'cutscene' (every checkpoint but the last has one)"},
    {"CutsceneOnTheLastCheckpoint",
     editJson("level2.json",
              [](Json& j) { j["checkpoints"][1]["cutscene"] = j["checkpoints"][0]["cutscene"]; }),
     "level2.json: checkpoints[1].cutscene: the last checkpoint ends the level with the win camera, not a "
     "cut-scene"},
    {"ShotOfTheWrongLength",
     editJson("level4.json", [](Json& j) { j["checkpoints"][0]["cutscene"]["duration"] = 12; }),
     "level4.json: checkpoints[0].cutscene.duration: 12 s, but level 4 cuts its shots after 13 s"},
    {"WrongBudget", editJson("level8.json", [](Json& j) { j["budget"] = 600; }),
     "level8.json: budget: 600 s, but level 8 counts down from 700 s"},
    {"OtherLevelsNumber", editJson("level3.json", [](Json& j) { j["level"] = 4; }),
     "level3.json: level: this file holds level 3, not 4"},
    {"FreeRoamAsMission", editJson("freeroam.json", [](Json& j) { j["mode"] = "mission"; }),
     "freeroam.json: mode: this file holds free roam: expected \"freeRoam\""},
    {"FreeRoamWithCheckpoints", editJson("freeroam.json", [](Json& j) { j["checkpoints"] = Json::array(); }),
     "freeroam.json: checkpoints: free roam has no checkpoints"},
    {"FireWhereNothingPutsItOut",
     editJson("level3.json",
              [](Json& j) {
                  // Json::array keeps the outer braces a list, and the inner pairs, each starting
                  // with a string, become one object. The result is an array of one fire with its
                  // id, node, position and radius filled in, so the level's lack of a fire
                  // objective is what gets reported.
                  j["fires"] = Json::array(
                      {{{"id", "f"}, {"nearNode", "centre"}, {"position", {0, 0, 0}}, {"radius", 2}}});
              }),
     "level3.json: fires: level 3 has no fire objective (fires belong to levels 5, 7 and 8)"},
    // Names quoted from a file keep the message on one line.
    {"FieldNameWithALineBreak", replaceText("level3.json", "\"format\"", "\"for\\nmat\": 1, \"format\""),
     "level3.json: unknown field 'for\\nmat'"},
    {"PropNameWithControlCharacters",
     replaceText("level1.json", "\"prop\": \"refinery_loading_arm\"", "\"prop\": \"arm\\r\\u0001\\t\""),
     "level1.json: checkpoints[0].cutscene.motion[0].prop: unknown prop 'arm\\r\\x01\\t'"},
    {"SecondFireNotTheShop", editJson("level5.json", [](Json& j) { j["fires"][1]["place"] = "harbour"; }),
     "level5.json: fires[1]: the second fire is the City shop's: its place must be 'city_shop'"},
};

INSTANTIATE_TEST_SUITE_P(Table, BrokenFiles, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The truck file: the four trucks' colours, bodies and handling, each value named and checked.
const BrokenFile kBrokenTruckFiles[] = {
    {"NoTruckFile", [](const fs::path& dir) { fs::remove(dir / "trucks.json"); },
     "trucks.json: cannot read {dir}/trucks.json: No such file or directory"},
    {"ThreeTrucks", editJson("trucks.json", [](Json& j) { j["trucks"].erase(3); }),
     "trucks.json: trucks: expected at least 4 entries, got 3"},
    {"FiveTrucks", editJson("trucks.json", [](Json& j) { j["trucks"].push_back(j["trucks"][0]); }),
     "trucks.json: trucks: expected at most 4 entries, got 5"},
    {"TruckTwice", editJson("trucks.json", [](Json& j) { j["trucks"][2]["id"] = "Truck1"; }),
     "trucks.json: trucks[2].id: truck 'Truck1' is listed twice"},
    {"UnknownHandlingField",
     editJson("trucks.json", [](Json& j) { j["trucks"][2]["handling"]["massx"] = 9000; }),
     "trucks.json: trucks[2].handling: unknown field 'massx'"},
    {"TankSizeIsTheGames",
     editJson("trucks.json", [](Json& j) { j["trucks"][0]["handling"]["fuelCapacity"] = 80; }),
     "trucks.json: trucks[0].handling: unknown field 'fuelCapacity'"},
    {"WeightlessTruck", editJson("trucks.json", [](Json& j) { j["trucks"][1]["handling"]["mass"] = 0; }),
     "trucks.json: trucks[1].handling.mass: 0 is out of range (from 500 to 100000)"},
    {"HugeEngine",
     editJson("trucks.json", [](Json& j) { j["trucks"][3]["handling"]["maxEngineForce"] = 1e300; }),
     "trucks.json: trucks[3].handling.maxEngineForce: 1e+300 is out of range (from 0 to 500000)"},
    {"ThreeRearAxles", editJson("trucks.json", [](Json& j) { j["trucks"][3]["handling"]["rearAxles"] = 3; }),
     "trucks.json: trucks[3].handling.rearAxles: 3 is out of range (from 1 to 2)"},
    {"HalfAnAxle", editJson("trucks.json", [](Json& j) { j["trucks"][3]["handling"]["rearAxles"] = 1.5; }),
     "trucks.json: trucks[3].handling.rearAxles: expected a whole number, got 1.5"},
    {"FrontAxleBehindTheRear",
     editJson("trucks.json", [](Json& j) { j["trucks"][0]["handling"]["frontAxleOffset"] = -4; }),
     "trucks.json: trucks[0].handling: frontAxleOffset must lie ahead of rearAxleOffset"},
    {"SteeringAsText",
     editJson("trucks.json", [](Json& j) { j["trucks"][0]["handling"]["maxSteerAngle"] = "35"; }),
     "trucks.json: trucks[0].handling.maxSteerAngle: expected a number, got a string"},
    {"ShortColour", editJson("trucks.json", [](Json& j) { j["trucks"][1]["colours"]["cab"] = "#12345"; }),
     "trucks.json: trucks[1].colours.cab: expected a colour \"#rrggbb\", got '#12345'"},
    {"NoTankColour", editJson("trucks.json", [](Json& j) { j["trucks"][1]["colours"].erase("tank"); }),
     "trucks.json: trucks[1].colours: missing field 'tank'"},
    {"TinyBody",
     editJson("trucks.json",
              [](Json& j) {
                  // Only the middle entry is meant to fail: 0.1 is below the lower bound of 0.5,
                  // so the message must carry the index [1] and not just the name of the field.
                  j["trucks"][2]["body"]["size"] = {2.5, 0.1, 9};
              }),
     "trucks.json: trucks[2].body.size[1]: 0.1 is out of range (from 0.5 to 30)"},
    {"UnknownSoundField", editJson("trucks.json", [](Json& j) { j["trucks"][1]["sound"]["volume"] = 2; }),
     "trucks.json: trucks[1].sound: unknown field 'volume'"},
    {"SilentEngine", editJson("trucks.json", [](Json& j) { j["trucks"][0]["sound"]["firingHz"] = 0; }),
     "trucks.json: trucks[0].sound.firingHz: 0 is out of range (from 10 to 200)"},
    {"GearsOutOfOrder",
     editJson("trucks.json",
              [](Json& j) {
                  // 30 is above 10, so the second gear passes; 20 is not above 30, so the third
                  // fails. The message names the later gear of the pair, index 2.
                  j["trucks"][2]["sound"]["gearTopSpeeds"] = {10, 30, 20};
              }),
     "trucks.json: trucks[2].sound.gearTopSpeeds[2]: a gear's top speed must be above the one before it"},
    {"NoGears",
     editJson("trucks.json", [](Json& j) { j["trucks"][3]["sound"]["gearTopSpeeds"] = Json::array(); }),
     "trucks.json: trucks[3].sound.gearTopSpeeds: expected at least 1 entries, got 0"},
    {"NextFormat", editJson("trucks.json", [](Json& j) { j["format"] = 2; }),
     "trucks.json: format: this game reads format 1, not 2"},
    {"BadId", editJson("trucks.json", [](Json& j) { j["trucks"][0]["id"] = "Truck 1"; }),
     "trucks.json: trucks[0].id: 'Truck 1' is not an id (1 to 64 letters, digits, '_' or '-')"},
    // The look: each truck's silhouette, named and checked like the rest.
    {"UnknownLookField", editJson("trucks.json", [](Json& j) { j["trucks"][1]["look"]["wings"] = 2; }),
     "trucks.json: trucks[1].look: unknown field 'wings'"},
    {"UnknownCab", editJson("trucks.json", [](Json& j) { j["trucks"][0]["look"]["cab"] = "convertible"; }),
     "trucks.json: trucks[0].look.cab: 'convertible' is not one of: cabOver, bonneted"},
    {"UnknownTank", editJson("trucks.json", [](Json& j) { j["trucks"][2]["look"]["tank"] = "square"; }),
     "trucks.json: trucks[2].look.tank: 'square' is not one of: round, oval, compartments"},
    {"UnknownRoof", editJson("trucks.json", [](Json& j) { j["trucks"][3]["look"]["roof"] = "open"; }),
     "trucks.json: trucks[3].look.roof: 'open' is not one of: low, high"},
    {"TankTooWide", editJson("trucks.json", [](Json& j) { j["trucks"][3]["look"]["tankRadius"] = 2.5; }),
     "trucks.json: trucks[3].look.tankRadius: 2.5 is out of range (from 0.8 to 1.25)"},
    {"HalfARib", editJson("trucks.json", [](Json& j) { j["trucks"][1]["look"]["ribs"] = 2.5; }),
     "trucks.json: trucks[1].look.ribs: expected a whole number, got 2.5"},
    {"NoHatch", editJson("trucks.json", [](Json& j) { j["trucks"][1]["look"]["hatches"] = 0; }),
     "trucks.json: trucks[1].look.hatches: 0 is out of range (from 1 to 5)"},
    {"ThreeStacks", editJson("trucks.json", [](Json& j) { j["trucks"][0]["look"]["stacks"] = 3; }),
     "trucks.json: trucks[0].look.stacks: 3 is out of range (from 1 to 2)"},
    {"AccentNotAColour", editJson("trucks.json", [](Json& j) { j["trucks"][2]["look"]["accent"] = "gold"; }),
     "trucks.json: trucks[2].look.accent: expected a colour \"#rrggbb\", got 'gold'"},
    {"LightBarAsText", editJson("trucks.json", [](Json& j) { j["trucks"][3]["look"]["lightBar"] = "yes"; }),
     "trucks.json: trucks[3].look.lightBar: expected true or false, got a string"},
};

// Runs the same fixture and test body over the truck table. The prefix must differ from Table, as
// it tells the two sets apart in the full test names. It is not part of the name SetUp reads, but
// SetUp clears the folder first, so a row name used in both tables would do no harm.
INSTANTIATE_TEST_SUITE_P(Trucks, BrokenFiles, ::testing::ValuesIn(kBrokenTruckFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tanker::level_data::testing
