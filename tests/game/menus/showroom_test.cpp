// The showroom loaders: LoadPlayer's model and material cases, SelectVehicle's
// large and small model, and the two-vehicle chooser of the "VehicleSelection"
// scene.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/menus/load_player.h"
#include "game/menus/select_vehicle.h"
#include "game/menus/vehicle_selection.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "game/state/game_constants.h"
#include "support/menu_scene.h"

namespace {

using platform::MaterialPtr;
using tanker::GameConstants;

// Trucks are numbered from 1, so truck n sits at index n - 1 of the lists built below.
// testing::Range leaves out its end, so Range(1, kTruckCount + 1) runs trucks 1 to 4.
constexpr int kTruckCount = 4;

class ShowroomTest : public menu_testing::MenuScene {
protected:
    ShowroomTest() : MenuScene("VehicleSelection") {}

    // Starts the scene and runs one frame. Tests set GameConstants::activeCharacter and the
    // loaders' fields before calling it, because the loaders act on them in their start step.
    void open() {
        start();
        frame();
    }
};

// ---- LoadPlayer: models ----------------------------------------------------------

class LoadObjectFixture : public ShowroomTest {
protected:
    // Model1 to Model4 are children of the object that carries the loader. They go into the
    // loader's list and into models in the same order, so models[n - 1] is the model for truck n
    // in both.
    LoadObjectFixture() {
        platform::GameObject& o = scene().createObject("Showroom");
        loader = &o.addComponent<tanker::LoadPlayer>();
        for (int n = 1; n <= kTruckCount; ++n) {
            platform::GameObject& model = scene().createObject("Model" + std::to_string(n), &o);
            models.push_back(&model);
            loader->objectsToRender.push_back(model);
        }
    }

    // Points at a component of a scene object; the fixture does not delete it.
    tanker::LoadPlayer* loader = nullptr;
    std::vector<platform::GameObject*> models;
};

class LoadObjectTest : public LoadObjectFixture, public testing::WithParamInterface<int> {};

TEST_P(LoadObjectTest, ShowsOnlyTheChosenTrucksModel) {
    GameConstants::activeCharacter = GetParam();
    open();
    // Goes through all four models, so a second model left showing fails as surely as a missing
    // one. For truck 3 only models[2] may be active.
    for (int n = 1; n <= kTruckCount; ++n) EXPECT_EQ(models[n - 1]->activeSelf(), n == GetParam()) << n;
    EXPECT_EQ(engine.log().count("Start:character: " + std::to_string(GetParam())), 1u);
    EXPECT_EQ(errorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Trucks, LoadObjectTest, testing::Range(1, kTruckCount + 1));

// The expected line is written out by hand, so the number format is checked without relying on
// std::to_string as the parameterised test does.
TEST_F(LoadObjectFixture, LogsTheChoiceInDecimal) {
    GameConstants::activeCharacter = 3;
    open();
    EXPECT_TRUE(engine.log().contains("Start:character: 3"));
}

TEST_F(LoadObjectFixture, TruckWithoutAModelIsOneAuthoringFaultAfterTheOthersAreHidden) {
    // The values are one past the four trucks, one below the first, and the lowest int. The last
    // is written as a subtraction because 2147483648 does not fit in an int, and a plain n - 1 on
    // it would overflow.
    for (int bad : {5, 0, -2147483647 - 1}) {
        SCOPED_TRACE(bad);
        // The counts below are for one value at a time, so lines from the previous pass have to
        // go.
        engine.log().clear();
        // The previous pass left every model hidden; without showing them again the last check
        // would pass even if onStart hid nothing.
        for (auto* m : models) m->setActive(true);
        GameConstants::activeCharacter = bad;
        // As the start step runs it, under the engine's fault catch.
        engine.guarded(loader, "onStart", [&] { loader->onStart(); });
        // The choice is logged even when no model fits it, so the line comes before the fault.
        EXPECT_EQ(engine.log().count("Start:character: " + std::to_string(bad)), 1u);
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_TRUE(logMentions("LoadPlayer"));
        for (auto* m : models) EXPECT_FALSE(m->activeSelf());
    }
}

// ---- LoadPlayer: materials ---------------------------------------------------------

struct MaterialCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters and digits.
    const char* name;
    bool isSkinMesh;
    // Counts from 0 in the renderer's material list, unlike truck, which counts from 1.
    int slot;
    int truck;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const MaterialCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadMaterialFixture : public ShowroomTest {
protected:
    // Gives each renderer three slots with names of their own (p0 to p2, s0 to s2), so a wrong
    // slot or a wrong renderer shows up in the comparison. The loader is switched to material mode
    // and gets one paint per truck, in truck order.
    LoadMaterialFixture() {
        platform::GameObject& o = scene().createObject("TruckBody");
        // Both kinds on one object: the flag alone decides which one is painted.
        plain = &o.addComponent<platform::MeshRenderer>(
            platform::Mesh{}, std::vector<MaterialPtr>{paint("p0"), paint("p1"), paint("p2")});
        skinned = &o.addComponent<platform::SkinnedMeshRenderer>(
            platform::Mesh{}, std::vector<MaterialPtr>{paint("s0"), paint("s1"), paint("s2")});
        loader = &o.addComponent<tanker::LoadPlayer>();
        loader->isMaterial = true;
        for (int n = 1; n <= kTruckCount; ++n) {
            truckPaints.push_back(paint("truck" + std::to_string(n)));
            loader->materialToRender.push_back(truckPaints.back());
        }
    }
    static MaterialPtr paint(const std::string& name) { return platform::Material::create(name); }

    platform::MeshRenderer* plain = nullptr;
    platform::SkinnedMeshRenderer* skinned = nullptr;
    tanker::LoadPlayer* loader = nullptr;
    std::vector<MaterialPtr> truckPaints;
};

class LoadMaterialTest : public LoadMaterialFixture, public testing::WithParamInterface<MaterialCase> {};

TEST_P(LoadMaterialTest, PaintsOneSlotOfTheChosenRendererAndKeepsTheRest) {
    const MaterialCase& c = GetParam();
    loader->isSkinMesh = c.isSkinMesh;
    loader->MaterialLayerNumber = c.slot;
    GameConstants::activeCharacter = c.truck;
    // Both lists are copied before open(), since the loader changes one of them during the start
    // step.
    const std::vector<MaterialPtr> plainBefore = plain->materials();
    const std::vector<MaterialPtr> skinnedBefore = skinned->materials();

    open();

    // The two branches have different types, so one is cast to the common base and the other
    // converts to it; without the cast the conditional would not compile.
    platform::Renderer& painted = c.isSkinMesh ? static_cast<platform::Renderer&>(*skinned) : *plain;
    platform::Renderer& untouched = c.isSkinMesh ? static_cast<platform::Renderer&>(*plain) : *skinned;
    std::vector<MaterialPtr> expected = c.isSkinMesh ? skinnedBefore : plainBefore;
    // For PlainMiddleSlot, slot 1 and truck 3 turn p0, p1, p2 into p0, truck3, p2. Comparing the
    // whole list also proves that the other slots kept their materials.
    expected[static_cast<std::size_t>(c.slot)] = truckPaints[static_cast<std::size_t>(c.truck - 1)];
    EXPECT_EQ(painted.materials(), expected);
    EXPECT_EQ(untouched.materials(), c.isSkinMesh ? plainBefore : skinnedBefore);
    // The loader's own list must end up equal to the full list on the renderer, not just hold the
    // new paint.
    EXPECT_EQ(loader->mats.items(), expected);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Renderers, LoadMaterialTest,
                         testing::Values(MaterialCase{"PlainMiddleSlot", false, 1, 3},
                                         MaterialCase{"PlainFirstSlot", false, 0, 1},
                                         MaterialCase{"SkinnedLastSlot", true, 2, 4},
                                         MaterialCase{"SkinnedMiddleSlot", true, 1, 2}),
                         [](const testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

// The renderer has slots 0 to 2, so slot 3 is the first one past the end. The list must neither
// grow nor lose an entry, and the fault is logged once.
TEST_F(LoadMaterialFixture, SlotPastTheRenderersListChangesNothing) {
    loader->MaterialLayerNumber = 3;
    GameConstants::activeCharacter = 2;
    const std::vector<MaterialPtr> before = plain->materials();
    open();
    EXPECT_EQ(plain->materials(), before);
    EXPECT_EQ(errorLines(), 1u);
}

// The object has a renderer, but not the skinned one its flag asks for, and the loader must not
// fall back to the other kind. The fixture's own loader starts in the same scene, so the single
// error line also shows that it ran without a fault.
TEST_F(LoadMaterialFixture, MissingRendererIsAnAuthoringFault) {
    platform::GameObject& bare = scene().createObject("Bare");
    auto& other = bare.addComponent<tanker::LoadPlayer>();
    other.isMaterial = true;
    other.isSkinMesh = true;
    other.materialToRender.push_back(truckPaints[0]);
    bare.addComponent<platform::MeshRenderer>();  // the wrong kind for the flag
    GameConstants::activeCharacter = 1;
    open();
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logMentions("SkinnedMeshRenderer"));
}

// ---- SelectVehicle -------------------------------------------------------------------

class SelectVehicleTest : public ShowroomTest, public testing::WithParamInterface<int> {};

// For truck 3 the large model starts shown and the small one hidden, and open() must swap them.
// For truck 1 it is the reverse, so a start step that did nothing would fail for every truck.
TEST_P(SelectVehicleTest, LargeModelForTruckOneSmallForAnyOther) {
    platform::GameObject& o = scene().createObject("Showroom");
    auto& select = o.addComponent<tanker::SelectVehicle>();
    platform::GameObject& large = scene().createObject("Large", &o);
    platform::GameObject& small = scene().createObject("Small", &o);
    // Authored the opposite way round to what the truck needs.
    large.setActive(GetParam() != 1);
    small.setActive(GetParam() == 1);
    select.largeCar = large;
    select.smallCar = small;
    GameConstants::activeCharacter = GetParam();
    open();
    EXPECT_EQ(large.activeSelf(), GetParam() == 1);
    EXPECT_EQ(small.activeSelf(), GetParam() != 1);
}

INSTANTIATE_TEST_SUITE_P(Trucks, SelectVehicleTest, testing::Range(1, kTruckCount + 1));

// ---- VehicleSelection ----------------------------------------------------------------

class VehicleSelectionTest : public ShowroomTest {
protected:
    // Wires the chooser as the scene would: two car objects, both left active, a label and two
    // buttons that call nextCar and prevCar. The label starts as "authored", a text the chooser
    // does not write in these tests, so finding it later means the label was left alone.
    VehicleSelectionTest() {
        using platform::Rect;
        platform::GameObject& o = scene().createObject("VehicleSelection");
        chooser = &o.addComponent<tanker::VehicleSelection>();
        large = &scene().createObject("LuxurySaloon");
        small = &scene().createObject("HunchBackCoupe");
        carName = &menu_testing::label("CarName", Rect{800, 100, 400, 80}, *canvas, "authored");
        // The handler captures the fixture and reads chooser when clicked, so the button goes
        // through the same call a direct test would make.
        next =
            &menu_testing::button("Next", Rect{1700, 500, 150, 150}, *canvas, [this] { chooser->nextCar(); });
        prev =
            &menu_testing::button("Prev", Rect{70, 500, 150, 150}, *canvas, [this] { chooser->prevCar(); });
        chooser->btnSound = *btnSound;
        chooser->smallCar = *small;
        chooser->largeCar = *large;
        chooser->carName = *carName;
    }

    tanker::VehicleSelection* chooser = nullptr;
    platform::GameObject* large = nullptr;
    platform::GameObject* small = nullptr;
    platform::Text* carName = nullptr;
    platform::Button* next = nullptr;
    platform::Button* prev = nullptr;
};

TEST_F(VehicleSelectionTest, EnteredWithTruckThreeShowsNothingNewUntilAButtonBringsTheChoiceInRange) {
    GameConstants::activeCharacter = 3;
    open();
    // With the one frame that open() has already run, this makes the five log lines counted below.
    frames(4);
    EXPECT_EQ(chooser->currentCar, 3);
    EXPECT_TRUE(large->activeSelf());
    EXPECT_TRUE(small->activeSelf());
    EXPECT_EQ(carName->text, "authored");
    // One line per frame.
    EXPECT_EQ(engine.log().count("currentCar: 3"), 5u);

    // From 3, which stands for neither car, next goes to 1, and only now are the label and both
    // models set.
    ASSERT_TRUE(click(*next));
    EXPECT_EQ(chooser->currentCar, 1);
    EXPECT_TRUE(large->activeSelf());
    EXPECT_FALSE(small->activeSelf());
    EXPECT_EQ(carName->text, "Luxury Saloon");
    // One line means that a single frame was logged after the choice changed.
    EXPECT_EQ(engine.log().count("currentCar: 1"), 1u);
    // No click sound for browsing.
    EXPECT_EQ(btnSound->playCount(), 0);
}

struct ChoiceCase {
    int enteredWith;
    bool forward;
    // The value of currentCar after one click, which may lie outside the two cars.
    int choice;
    const char* label;  // nullptr: the authored text stays
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << (c.forward ? "nextCar" : "prevCar") << " from " << c.enteredWith;
}

// Enters the scene with a given truck and makes one click. Only 1 and 2 have a car: choice 1 shows
// the large model, choice 2 the small one, and any other leaves the label as it was.
class VehicleChoiceTest : public VehicleSelectionTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(VehicleChoiceTest, ButtonsStepTheChoice) {
    const ChoiceCase& c = GetParam();
    GameConstants::activeCharacter = c.enteredWith;
    open();
    // Stops the test if the click does not reach the button, as the checks below would then
    // describe the starting state.
    ASSERT_TRUE(click(c.forward ? *next : *prev));
    EXPECT_EQ(chooser->currentCar, c.choice);
    if (c.label) {
        EXPECT_EQ(carName->text, c.label);
        EXPECT_EQ(large->activeSelf(), c.choice == 1);
        EXPECT_EQ(small->activeSelf(), c.choice == 2);
    } else {
        EXPECT_EQ(carName->text, "authored");
    }
    // The frame of the click already shows the new choice.
    EXPECT_EQ(engine.log().texts().back(), "currentCar: " + std::to_string(c.choice));
}

// The two directions are not mirror images. In these cases next goes from 1 to 2 and from 2 or 3
// to 1, while prev stays at 1 and otherwise goes down by one, even to values with no car, such as
// 4 to 3 and 0 to -1.
INSTANTIATE_TEST_SUITE_P(
    Choices, VehicleChoiceTest,
    testing::Values(ChoiceCase{3, true, 1, "Luxury Saloon"}, ChoiceCase{3, false, 2, "HunchBack Coupe"},
                    ChoiceCase{1, false, 1, "Luxury Saloon"}, ChoiceCase{1, true, 2, "HunchBack Coupe"},
                    ChoiceCase{2, true, 1, "Luxury Saloon"}, ChoiceCase{2, false, 1, "Luxury Saloon"},
                    ChoiceCase{4, false, 3, nullptr}, ChoiceCase{0, false, -1, nullptr}));

// Sets currentCar directly after open(), as the start step takes it from activeCharacter, and
// calls the handlers without a button. From the highest int next gives 1 instead of adding one;
// from the lowest int prev stays where it is.
TEST_F(VehicleSelectionTest, StepsAtTheEndsOfTheIntegerRangeDoNotOverflow) {
    open();
    chooser->currentCar = 2147483647;
    chooser->nextCar();
    EXPECT_EQ(chooser->currentCar, 1);
    chooser->currentCar = -2147483647 - 1;
    chooser->prevCar();
    EXPECT_EQ(chooser->currentCar, -2147483647 - 1);
}

// Browsing changes only currentCar; toLevelSelection copies it into activeCharacter, which is how
// the choice outlives the scene. The one sound played belongs to leaving, since the click on prev
// is silent.
TEST_F(VehicleSelectionTest, LeavingForTheLevelsRecordsTheChoice) {
    GameConstants::activeCharacter = 3;
    open();
    ASSERT_TRUE(click(*prev));                     // 2
    EXPECT_EQ(GameConstants::activeCharacter, 3);  // not before leaving
    chooser->toLevelSelection();
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    EXPECT_EQ(btnSound->playCount(), 1);
    // The scene name is checked only after a further frame, which gives the requested change time
    // to take place.
    frame();
    EXPECT_EQ(sceneName(), "LevelSelection");
}

}  // namespace
