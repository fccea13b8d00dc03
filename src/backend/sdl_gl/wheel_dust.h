#pragma once
// The dust and tyre smoke the trucks' wheels throw up: dust behind every wheel
// that rolls fast over grass or a yard, or spins, skids or slides on it; pale
// tyre smoke from a wheel that skids on the paving; a lighter puff from each
// wheel when the truck brakes hard or lands. Each puff is thrown back and up
// from where the tyre meets the ground, grows and fades where it was thrown,
// so the truck drives out of its own dust.
//
// Only the window keeps it, and it only reads the scene: its random numbers
// are its own, so the game plays the same whether it is drawn or not. What
// the ground is comes from the scene's GroundCover; with none, the ground is
// paving.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "backend/sdl_gl/render_frame.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/render/ground_cover.h"

namespace platform {
class Engine;
class VehicleController;
}  // namespace platform

namespace platform::sdl_gl {

class WheelDust {
public:
    // A truck with this many puffs in the air throws no more until some have faded.
    static constexpr std::size_t kMaxPerTruck = 160;

    // Moves the puffs on by the game time since the last call, then throws new ones from each truck's
    // wheels; `detail` 0..1 thins them on the cheaper paths. A new scene starts clear.
    void update(Engine& engine, float detail = 1.0f);
    // The puffs as sprite batches, one per look.
    void addTo(RenderFrame& frame) const;

    // Puffs in the air, of every truck or of one, of any look or of one.
    enum class Look { Dust, YardDust, TyreSmoke };
    std::size_t count() const;
    std::size_t count(const VehicleController& truck) const;
    std::size_t count(Look look) const;

private:
    struct Puff {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float scale = 1.0f;
        Look look = Look::Dust;
    };
    struct Truck {
        const VehicleController* key = nullptr;
        bool present = false;
        bool braking = false;
        // Seconds with no wheel on the ground.
        float airborne = 0.0f;
        // Puffs owed to each wheel, a share of one, and how far its tyre slides, steadied over a few
        // frames (a wheel that bounces back onto the ground slips for a frame).
        std::vector<double> debt;
        std::vector<float> slip;
        std::vector<Puff> puffs;
    };

    void throwFrom(Truck& truck, const VehicleController& vehicle, float dt, float detail);
    void throwPuffs(Truck& truck, int count, Vec3 contact, Vec3 back, float speed, float lift, float size,
                    Look look);
    float random(float from, float to);
    SurfaceKind surfaceAt(Vec3 point) const;

    std::vector<Truck> trucks_;
    Ref<GroundCover> cover_;
    std::uint64_t scene_ = 0;
    double lastTime_ = -1.0;
    std::minstd_rand random_{0xd057u};
};

}  // namespace platform::sdl_gl
