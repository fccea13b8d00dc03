#pragma once
// An engine with a scene to build in and, once it is built, a hidden game
// window on it at 320 x 180. Skips the test when there is no display (run the
// tests under Xvfb: tests/backend/run_under_xvfb.sh).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "backend/sdl_gl/camera_math.h"
#include "backend/sdl_gl/window_runner.h"
#include "backend/sdl_gl/window_session.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace window_testing {

class WindowFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    WindowFixture() = default;
    // Another engine configuration, for instance saved settings on disk.
    explicit WindowFixture(platform::EngineConfig config) : EngineFixture(std::move(config)) {}

    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }

    // Makes the scene live and opens the window on it.
    platform::sdl_gl::WindowSession& open(int width = kWidth, int height = kHeight) {
        start();
        platform::sdl_gl::WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.mute = true;
        options.vsync = false;
        session = std::make_unique<platform::sdl_gl::WindowSession>(engine, options);
        return *session;
    }
    // One frame, and what it showed. With TANKER_WINDOW_TEST_SHOTS set to a folder, each capture is also
    // written there as <test>-<n>.png for a person to look at.
    platform::sdl_gl::Pixels frameAndCapture() {
        session->frame(1.0 / 60.0);
        platform::sdl_gl::Pixels shot = session->capture();
        if (const char* dir = std::getenv("TANKER_WINDOW_TEST_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name) {
                if (c == '/') c = '_';
            }
            std::string error;
            shot.savePng(std::string(dir) + "/" + name + "-" + std::to_string(++shots_) + ".png", error);
        }
        return shot;
    }

    // A grey ground, a box on it, a camera looking at it from behind and above, and a sun from the
    // left that throws the box's shadow to the right, where the camera sees it.
    platform::Light& buildBoxScene() {
        using namespace platform;
        auto& ground = object("Ground");
        ground.addComponent<MeshRenderer>(
            Mesh::plane(40.0f, 40.0f),
            std::vector<MaterialPtr>{Material::create("ground", {0.7f, 0.7f, 0.7f, 1.0f})});
        auto& box = object("Box");
        box.transform().setPosition({0.0f, 0.5f, 0.0f});
        box.addComponent<MeshRenderer>(
            Mesh::box({1.0f, 1.0f, 1.0f}),
            std::vector<MaterialPtr>{Material::create("box", {0.8f, 0.3f, 0.2f, 1.0f})});
        auto& sun = object("Sun");
        sun.transform().setRotation(lookRotation(sunDirection()));
        auto& light = sun.addComponent<Light>(LightType::Directional, ShadowMode::None);
        auto& eye = object("Camera");
        eye.transform().setPosition({0.0f, 5.0f, -8.0f});
        eye.transform().lookAt(Vec3{1.0f, 0.0f, 0.0f});
        eye.addComponent<Camera>();
        return light;
    }
    // A square of `half` window pixels either side of where `world` shows through the scene's "Camera".
    platform::Rect squareAround(platform::Vec3 world, float half) {
        using platform::sdl_gl::CameraMath;
        auto* cam = engine.findByName("Camera");
        platform::sdl_gl::CameraView view;
        view.position = cam->transform().position();
        view.rotation = cam->transform().rotation();
        const auto vp = CameraMath::viewProjection(view, static_cast<float>(kWidth) / kHeight);
        platform::Vec2 p;
        EXPECT_TRUE(CameraMath::toWindow(vp, world, kWidth, kHeight, p));
        return {p.x - half, p.y - half, 2.0f * half, 2.0f * half};
    }
    static platform::Vec3 sunDirection() { return glm::normalize(platform::Vec3{1.0f, -1.0f, 0.25f}); }

    std::unique_ptr<platform::sdl_gl::WindowSession> session;

private:
    int shots_ = 0;
};

}  // namespace window_testing
