// What the window draws over the scene besides the screens: the immediate-mode
// labels of the interface pass and the mini-map with its markers.

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "platform/minimap/mini_map.h"
#include "platform/minimap/mini_map_item.h"
#include "platform/ui/gui.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Vec2;

constexpr float kScale = 320.0f / 1920.0f;

// Pixels in a window rectangle close to a colour.
int countNear(const platform::sdl_gl::Pixels& shot, const Rect& area, const Colour& wanted) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (glm::length(glm::vec3(shot.at(x, y)) - glm::vec3(wanted)) < 0.3f) ++n;
        }
    }
    return n;
}

class LabelWriter : public platform::Component {
public:
    void onGui() override {
        platform::LabelStyle style;
        style.fontSize = 28;
        style.colour = Colour{1.0f, 1.0f, 0.0f, 1.0f};
        platform::Gui::label(engine(), Rect{20.0f, 100.0f, 200.0f, 40.0f}, "FUEL LOW", style);
    }
};

class OverlayDrawTest : public window_testing::WindowFixture {};

TEST_F(OverlayDrawTest, ImmediateModeLabelsAreWrittenInScreenPixelsEachFrame) {
    auto& writer = object("Hud").addComponent<LabelWriter>();
    open();
    const Colour yellow{1.0f, 1.0f, 0.0f, 1.0f};
    const platform::sdl_gl::Pixels shot = frameAndCapture();
    EXPECT_GT(countNear(shot, Rect{20.0f, 100.0f, 200.0f, 40.0f}, yellow), 40);
    EXPECT_EQ(countNear(shot, Rect{20.0f, 20.0f, 200.0f, 60.0f}, yellow), 0);
    writer.setEnabled(false);
    EXPECT_EQ(countNear(frameAndCapture(), Rect{20.0f, 100.0f, 200.0f, 40.0f}, yellow), 0)
        << "a label lasts only for the frame that wrote it";
}

TEST_F(OverlayDrawTest, MiniMapShowsItsItemsWhereTheMapPutsThemAndPinsFarOnesToTheEdge) {
    auto& player = object("Player");
    auto& mapObject = object("MiniMap");
    auto& map = mapObject.addComponent<platform::MiniMap>();
    map.target = platform::Ref<platform::GameObject>(player);
    map.mapRect = Rect{1200.0f, 300.0f, 600.0f, 600.0f};
    map.worldSize = {200.0f, 200.0f};
    auto& near = object("Checkpoint");
    near.transform().setPosition({50.0f, 0.0f, 50.0f});
    auto& nearItem = near.addComponent<platform::MiniMapItem>();
    nearItem.colour = {1.0f, 0.0f, 0.0f, 1.0f};
    nearItem.shape = platform::MarkerShape::Square;
    nearItem.size = 60.0f;
    auto& far = object("FarCheckpoint");
    far.transform().setPosition({-1000.0f, 0.0f, 0.0f});
    auto& farItem = far.addComponent<platform::MiniMapItem>();
    farItem.colour = {0.0f, 0.0f, 1.0f, 1.0f};
    farItem.shape = platform::MarkerShape::Square;
    farItem.size = 60.0f;
    open();
    const platform::sdl_gl::Pixels shot = frameAndCapture();

    const Vec2 at = map.worldToMap(near.transform().position()) * kScale;
    EXPECT_GT(countNear(shot, Rect{at.x - 3.0f, at.y - 3.0f, 6.0f, 6.0f}, Colour{1, 0, 0, 1}), 20);
    // Far to the west: on the map's left edge, level with the middle.
    const Vec2 edge = Vec2{1200.0f + 30.0f, 600.0f} * kScale;
    EXPECT_GT(countNear(shot, Rect{edge.x - 3.0f, edge.y - 3.0f, 6.0f, 6.0f}, Colour{0, 0, 1, 1}), 20);
    EXPECT_EQ(countNear(shot, Rect{0.0f, 0.0f, 1150.0f * kScale, 180.0f}, Colour{0, 0, 1, 1}), 0)
        << "nothing of the map is drawn outside its rectangle";

    platform::MiniMap::hideItemMarker(near);
    const Vec2 again = map.worldToMap(near.transform().position()) * kScale;
    EXPECT_EQ(
        countNear(frameAndCapture(), Rect{again.x - 3.0f, again.y - 3.0f, 6.0f, 6.0f}, Colour{1, 0, 0, 1}),
        0);
}

// The roads come from the map's own road data, not from what the frame draws: a road with nothing
// rendered for it still shows, and the route is drawn bright over it.
TEST_F(OverlayDrawTest, MiniMapDrawsItsRoadsAndTheRouteAlongThem) {
    auto& mapObject = object("MiniMap");
    auto& map = mapObject.addComponent<platform::MiniMap>();
    map.centre = {0.0f, 0.0f, 0.0f};
    map.mapRect = Rect{1200.0f, 300.0f, 600.0f, 600.0f};
    map.worldSize = {200.0f, 200.0f};
    // A road running north through the middle, one running east along the top, a closed one west.
    map.roads = {{{0.0f, 0.0f, -90.0f}, {0.0f, 0.0f, 90.0f}, 12.0f, false},
                 {{0.0f, 0.0f, 60.0f}, {90.0f, 0.0f, 60.0f}, 12.0f, false},
                 {{0.0f, 0.0f, -60.0f}, {-90.0f, 0.0f, -60.0f}, 12.0f, true}};
    open();
    const Colour road{190 / 255.0f, 192 / 255.0f, 200 / 255.0f, 1.0f};
    const Colour route{40 / 255.0f, 200 / 255.0f, 1.0f, 1.0f};
    auto square = [&](platform::Vec3 world) {
        const Vec2 at = map.worldToMap(world) * kScale;
        return Rect{at.x - 2.0f, at.y - 2.0f, 4.0f, 4.0f};
    };
    platform::sdl_gl::Pixels shot = frameAndCapture();
    EXPECT_GT(countNear(shot, square({0.0f, 0.0f, -30.0f}), road), 8) << "the north road";
    EXPECT_GT(countNear(shot, square({50.0f, 0.0f, 60.0f}), road), 8) << "the east road";
    EXPECT_EQ(countNear(shot, square({50.0f, 0.0f, -30.0f}), road), 0) << "no road off the roads";
    EXPECT_EQ(countNear(shot, square({-50.0f, 0.0f, -60.0f}), road), 0) << "a closed road is drawn fainter";

    map.route = {{0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 60.0f}, {50.0f, 0.0f, 60.0f}};
    shot = frameAndCapture();
    EXPECT_GT(countNear(shot, square({0.0f, 0.0f, 20.0f}), route), 4) << "the route up the north road";
    EXPECT_GT(countNear(shot, square({30.0f, 0.0f, 60.0f}), route), 4) << "and along the east road";
    EXPECT_EQ(countNear(shot, square({0.0f, 0.0f, -70.0f}), route), 0) << "not past where it starts";
}

// A town's roads run far past the small map. Those wholly off it are left out of what is handed to the
// driver, and the picture is the same to the pixel as with only the roads that reach the map; a road
// that crosses the map's edge still draws its part inside.
TEST_F(OverlayDrawTest, MiniMapLeavesOutOnlyTheRoadsThatCannotShow) {
    auto& mapObject = object("MiniMap");
    auto& map = mapObject.addComponent<platform::MiniMap>();
    map.centre = {0.0f, 0.0f, 0.0f};
    map.mapRect = Rect{1200.0f, 300.0f, 600.0f, 600.0f};
    map.worldSize = {200.0f, 200.0f};
    map.route = {{0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 60.0f}, {-300.0f, 0.0f, 60.0f}, {-300.0f, 0.0f, 400.0f}};
    const std::vector<platform::MiniMapRoad> reaching = {
        {{0.0f, 0.0f, -90.0f}, {0.0f, 0.0f, 90.0f}, 12.0f, false},
        // Across the east edge, and one whose end disc alone pokes in past the south edge.
        {{50.0f, 0.0f, 60.0f}, {400.0f, 0.0f, 60.0f}, 12.0f, false},
        {{-60.0f, 0.0f, -104.0f}, {-500.0f, 0.0f, -300.0f}, 12.0f, true}};
    std::vector<platform::MiniMapRoad> all = reaching;
    for (int i = 0; i < 40; ++i) {
        const float far = 300.0f + 25.0f * static_cast<float>(i);
        all.push_back({{far, 0.0f, -far}, {far + 40.0f, 0.0f, -far}, 12.0f, i % 2 == 0});
        all.push_back({{-far, 0.0f, far}, {-far, 0.0f, far + 40.0f}, 12.0f, false});
    }
    map.roads = all;
    open(960, 540);
    const platform::sdl_gl::Pixels withAll = frameAndCapture();
    const int verticesWithAll = ImGui::GetDrawData()->TotalVtxCount;
    map.roads = reaching;
    const platform::sdl_gl::Pixels withReaching = frameAndCapture();
    const int verticesWithReaching = ImGui::GetDrawData()->TotalVtxCount;

    EXPECT_TRUE(withAll.rgba() == withReaching.rgba()) << "the roads off the map changed the picture";
    EXPECT_EQ(verticesWithAll, verticesWithReaching) << "the roads off the map were still drawn";
    const Colour road{190 / 255.0f, 192 / 255.0f, 200 / 255.0f, 1.0f};
    const float scale = 960.0f / 1920.0f;
    const Vec2 east = map.worldToMap({90.0f, 0.0f, 60.0f}) * scale;
    EXPECT_GT(countNear(withAll, Rect{east.x - 3.0f, east.y - 3.0f, 6.0f, 6.0f}, road), 8)
        << "the road across the edge shows inside";
    map.roads.clear();
    map.route.clear();
    frameAndCapture();
    EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, verticesWithReaching) << "the reaching roads were drawn";
}

}  // namespace
