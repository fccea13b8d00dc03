#include "game/gameplay/water_cannon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/my_particle_system.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tanker {

namespace {

using platform::Vec3;

const char* const kSprayText = "SPRAY";
const char* const kStopText = "STOP";
// Room round the truck's body that the water starts beyond: the sides and ends, and above the tank
// for a load riding on it.
constexpr float kBodyMargin = 0.3f;
constexpr float kLoadHeadroom = 1.5f;
// The truck moves on between placing the jet and a physics step shooting from it.
constexpr float kStartBeyondBody = 0.5f;

platform::ParticleEmitter& water(const WaterCannon::Fire& fire) {
    return fire.jet->gameObject().requireComponent<platform::ParticleEmitter>();
}

bool stillBurning(const MyParticleSystem& jet) {
    return jet.fireHigh->activeSelf() || jet.fireMedium->activeSelf() || jet.fireLow->activeSelf();
}

float groundDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Metres along `dir` (a unit vector) from `from` until the line leaves the truck's body and its load;
// 0 when it never passes through them. The jet ignores only colliders of its own object, and the
// truck's would stop the water (and count as hits).
float distanceOutOfBody(const platform::GameObject& truck, Vec3 from, Vec3 dir) {
    const auto* body = truck.getComponent<platform::BoxCollider>();
    if (!body) return 0.0f;
    Vec3 lo = body->center() - body->size() * 0.5f - Vec3{kBodyMargin, 0.0f, kBodyMargin};
    Vec3 hi = body->center() + body->size() * 0.5f + Vec3{kBodyMargin, kLoadHeadroom, kBodyMargin};
    const platform::Transform& t = truck.transform();
    // In the truck's frame one unit along `d` is still one metre along `dir` in the world.
    const Vec3 o = t.inverseTransformPoint(from);
    const Vec3 d = t.inverseTransformPoint(from + dir) - o;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-6f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return 0.0f;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i];
        float b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    if (leave < std::max(enter, 0.0f)) return 0.0f;
    return std::max(leave, 0.0f);
}

}  // namespace

void WaterCannon::toggleSpray() {
    // Every level's cannon answers the one button; only the level being played acts on it.
    if (!isActiveAndEnabled()) return;
    if (spraying()) {
        stop();
    } else if (platform::VehicleController* truck = truckInControl()) {
        const int nearest = nearestBurning(*truck);
        if (nearest >= 0) {
            target_ = nearest;
            aim(*truck, fires.at(target_));
            water(fires.at(target_)).setEmitting(true);
        }
    }
    showButton(fireInReach() != nullptr);
}

const WaterCannon::Fire* WaterCannon::fireInReach() {
    if (spraying()) return &fires.at(target_);
    platform::VehicleController* truck = truckInControl();
    if (!truck) return nullptr;
    const int nearest = nearestBurning(*truck);
    return nearest >= 0 ? &fires.at(nearest) : nullptr;
}

void WaterCannon::onUpdate() {
    if (engine().input().getKeyDown(platform::Key::F)) toggleSpray();
    platform::VehicleController* truck = truckInControl();
    if (spraying()) {
        const Fire& fire = fires.at(target_);
        if (!truck || !stillBurning(*fire.jet) || !reaches(*truck, fire)) {
            stop();
        } else {
            aim(*truck, fire);
        }
    }
    showButton(spraying() || (truck && nearestBurning(*truck) >= 0));
}

// Also before every physics step, so the water leaves from where the truck is now.
void WaterCannon::onFixedUpdate() {
    if (!spraying()) return;
    if (const platform::VehicleController* truck = truckInControl()) aim(*truck, fires.at(target_));
}

void WaterCannon::onDisable() {
    stop();
    showButton(false);
}

platform::VehicleController* WaterCannon::truckInControl() {
    if (engine().time().timeScale() <= 0.0f) return nullptr;
    if (!gpm->mainCanvas->activeInHierarchy()) return nullptr;
    platform::VehicleController* truck = platform::activePlayerVehicle(engine());
    if (!truck || !truck->gameObject().activeInHierarchy()) return nullptr;
    return truck;
}

int WaterCannon::nearestBurning(const platform::VehicleController& truck) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < fires.size(); ++i) {
        const Fire& fire = fires[i];
        if (!stillBurning(*fire.jet) || !reaches(truck, fire)) continue;
        const float d = groundDistance(truck.transform().position(), fire.base->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool WaterCannon::reaches(const platform::VehicleController& truck, const Fire& fire) const {
    // Written so that a distance that is not a number is out of reach.
    return groundDistance(truck.transform().position(), fire.base->position()) <= range;
}

void WaterCannon::aim(const platform::VehicleController& truck, const Fire& fire) {
    const Vec3 from = truck.transform().transformPoint(nozzle);
    const Vec3 at = fire.base->position() + Vec3{0.0f, aimHeight, 0.0f};
    const float length = glm::length(at - from);
    if (!(length > 1e-3f) || !std::isfinite(length)) return;
    const Vec3 dir = (at - from) / length;
    const float out = distanceOutOfBody(truck.gameObject(), from, dir);
    const float start = out > 0.0f ? out + kStartBeyondBody : 0.0f;
    platform::Transform& jet = fire.jet->transform();
    jet.setPosition(from + dir * std::min(start, std::max(0.0f, length - 1.0f)));
    jet.lookAt(at);
}

void WaterCannon::stop() {
    if (!spraying()) return;
    const Fire& fire = fires.at(target_);
    target_ = -1;
    water(fire).setEmitting(false);
}

void WaterCannon::showButton(bool shown) {
    if (sprayButton->activeSelf() != shown) sprayButton->setActive(shown);
    sprayLabel->text = spraying() ? kStopText : kSprayText;
}

}  // namespace tanker
