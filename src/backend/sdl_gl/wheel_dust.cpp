#include "backend/sdl_gl/wheel_dust.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace platform::sdl_gl {

namespace {

// Puffs a second from one wheel at its busiest.
constexpr float kPerWheel = 18.0f;
// Ground speeds (m/s) over which rolling on loose ground starts to raise dust, and raises all it can.
constexpr float kDustFrom = 4.0f;
constexpr float kDustFull = 14.0f;
// A wheel in the air this long lands with a puff.
constexpr float kLandingAir = 0.3f;
// Seconds over which a tyre's slip is steadied.
constexpr float kSlipSteadying = 0.12f;
// The longest step the puffs are moved on in one go: a stalled frame does not fling them.
constexpr float kLongestStep = 0.1f;

float smoothstep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

// How much dust a rolling tyre raises from the ground: grass and earth most, a yard's grit some, paving
// none.
float loosenessOf(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Grass:
            return 1.0f;
        case SurfaceKind::Concrete:
            return 0.5f;
        default:
            return 0.0f;
    }
}

struct PuffLook {
    ParticleBatch batch;
    float shortest;  // seconds a puff lasts, at least and at most
    float longest;
};

PuffLook lookOf(WheelDust::Look look) {
    PuffLook l{{}, 1.0f, 1.6f};
    l.batch.additive = false;
    switch (look) {
        case WheelDust::Look::Dust:
            // Paler than the grass it rises from, so that it shows against it.
            l.batch.startColour = {0.72f, 0.63f, 0.48f, 0.9f};
            l.batch.endColour = {0.80f, 0.74f, 0.62f, 0.0f};
            l.batch.startSize = 1.3f;
            l.batch.endSize = 5.0f;
            l.shortest = 1.4f;
            l.longest = 2.2f;
            break;
        case WheelDust::Look::YardDust:
            l.batch.startColour = {0.74f, 0.71f, 0.65f, 0.6f};
            l.batch.endColour = {0.84f, 0.82f, 0.77f, 0.0f};
            l.batch.startSize = 0.6f;
            l.batch.endSize = 3.2f;
            l.shortest = 1.1f;
            l.longest = 1.7f;
            break;
        case WheelDust::Look::TyreSmoke:
            l.batch.startColour = {0.84f, 0.84f, 0.86f, 0.65f};
            l.batch.endColour = {0.92f, 0.92f, 0.94f, 0.0f};
            l.batch.startSize = 0.6f;
            l.batch.endSize = 3.4f;
            break;
    }
    return l;
}

}  // namespace

float WheelDust::random(float from, float to) {
    return from + (to - from) * static_cast<float>(random_() - random_.min()) /
                      static_cast<float>(random_.max() - random_.min());
}

SurfaceKind WheelDust::surfaceAt(Vec3 point) const {
    const GroundCover* cover = cover_.rawIfAlive();
    return cover ? cover->surfaceAt(point) : SurfaceKind::Asphalt;
}

void WheelDust::update(Engine& engine, float detail) {
    const double now = engine.time().time();
    if (engine.sceneLoadCount() != scene_ || lastTime_ < 0.0) {
        trucks_.clear();
        scene_ = engine.sceneLoadCount();
        // Looked for once a scene, and again only if it goes.
        cover_ = engine.findObjectOfType<GroundCover>();
        lastTime_ = now;
    }
    const double since = now - lastTime_;
    const float dt = std::isfinite(since) ? std::clamp(static_cast<float>(since), 0.0f, kLongestStep) : 0.0f;
    lastTime_ = now;
    if (dt <= 0.0f) return;

    const float drag = std::exp(-1.4f * dt);
    for (Truck& t : trucks_) {
        t.present = false;
        std::erase_if(t.puffs, [&](Puff& p) {
            p.age += dt;
            p.position += p.velocity * dt;
            p.velocity *= drag;
            return p.age >= p.lifetime;
        });
    }
    const float share = std::clamp(std::isfinite(detail) ? detail : 1.0f, 0.0f, 1.0f);
    for (VehicleController* v : engine.service<VehicleRegistry>().enabled()) {
        if (!v || !v->isSimulating()) continue;
        auto found = std::find_if(trucks_.begin(), trucks_.end(), [&](const Truck& t) { return t.key == v; });
        if (found == trucks_.end()) {
            trucks_.push_back(Truck{});
            trucks_.back().key = v;
            found = trucks_.end() - 1;
        }
        found->present = true;
        throwFrom(*found, *v, dt, share);
    }
    std::erase_if(trucks_, [](const Truck& t) { return !t.present && t.puffs.empty(); });
}

void WheelDust::throwFrom(Truck& t, const VehicleController& vehicle, float dt, float detail) {
    const Rigidbody* body = vehicle.gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const std::vector<WheelPose>& poses = vehicle.wheelPoses();
    if (t.debt.size() != poses.size()) {
        t.debt.assign(poses.size(), 0.0);
        t.slip.assign(poses.size(), 0.0f);
    }
    const Vec3 linear = body->velocity(), angular = body->angularVelocity();
    const Vec3 centre = body->worldCenterOfMass();
    if (!finite(linear) || !finite(angular) || !finite(centre)) return;
    const VehicleInput& in = vehicle.appliedInput();
    // The moment the brakes go on hard at speed, each wheel puffs once.
    const bool braking = (in.brake > 0.6f || in.handbrake) && glm::length(flat(linear)) > 5.5f;
    const bool brakePuff = braking && !t.braking;
    t.braking = braking;
    // So does every wheel on the ground when the truck comes down after a while in the air.
    const bool grounded = vehicle.isGrounded();
    const bool landed = grounded && t.airborne >= kLandingAir;
    t.airborne = grounded ? 0.0f : t.airborne + dt;
    // The tyres on their limit in a turn slide all together.
    const float truckSlip = std::isfinite(vehicle.tyreSlip()) ? vehicle.tyreSlip() : 0.0f;
    const float steady = 1.0f - std::exp(-dt / kSlipSteadying);
    Vec3 ahead = flat(vehicle.transform().forward());
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3{0.0f, 0.0f, 1.0f};

    for (std::size_t i = 0; i < poses.size(); ++i) {
        const WheelPose& pose = poses[i];
        if (!finite(pose.contact)) continue;
        // The ground under the tyre runs back from it: the way the dust is thrown.
        const Vec3 over = flat(linear + glm::cross(angular, pose.contact - centre));
        const float speed = glm::length(over);
        const Vec3 back = speed > 0.5f ? -over / speed : (in.throttle < 0.0f ? ahead : -ahead);
        const SurfaceKind surface = surfaceAt(pose.contact);
        const float loose = loosenessOf(surface);
        const float rolling = loose * smoothstep(kDustFrom, kDustFull, speed);
        const float slip = std::max(std::isfinite(pose.slip) && pose.grounded ? pose.slip : 0.0f, truckSlip);
        t.slip[i] += (slip - t.slip[i]) * steady;
        // A tyre slides over the ground, not while the truck stands shaking on its springs.
        const float sliding = smoothstep(0.15f, 0.6f, t.slip[i]) * smoothstep(0.5f, 2.0f, speed);
        const Look look = loose <= 0.0f                      ? Look::TyreSmoke
                          : surface == SurfaceKind::Concrete ? Look::YardDust
                                                             : Look::Dust;

        // Lighter: fewer, smaller and lower. A wheel off the ground for the moment puffs where it
        // reaches down to.
        if (brakePuff || landed) throwPuffs(t, 2, pose.contact, back, speed, 0.5f, 0.7f, look);
        if (!pose.grounded) continue;
        t.debt[i] += static_cast<double>(kPerWheel * std::max(rolling, sliding) * detail * dt);
        const double whole = std::floor(t.debt[i]);
        t.debt[i] -= whole;
        throwPuffs(t, static_cast<int>(whole), pose.contact, back, speed, 1.0f, 1.0f, look);
    }
}

void WheelDust::throwPuffs(Truck& truck, int count, Vec3 contact, Vec3 back, float speed, float lift,
                           float size, Look look) {
    const Vec3 side{back.z, 0.0f, -back.x};
    const PuffLook l = lookOf(look);
    for (int k = 0; k < count && truck.puffs.size() < kMaxPerTruck; ++k) {
        Puff p;
        // Thrown off the back of the tyre, above the ground it would otherwise sink into as it grows.
        p.position =
            contact + Vec3{0.0f, 0.45f, 0.0f} + back * random(0.2f, 0.7f) + side * random(-0.3f, 0.3f);
        // The air in the truck's wake drags the dust along a little way behind it.
        p.velocity = back * (random(0.6f, 1.4f) - 0.4f * std::min(speed, 30.0f)) +
                     Vec3{0.0f, random(1.4f, 3.0f) * lift, 0.0f} + side * random(-1.3f, 1.3f);
        p.lifetime = random(l.shortest, l.longest);
        p.scale = random(0.75f, 1.25f) * size;
        p.look = look;
        truck.puffs.push_back(p);
    }
}

void WheelDust::addTo(RenderFrame& frame) const {
    for (const Look look : {Look::Dust, Look::YardDust, Look::TyreSmoke}) {
        PuffLook l = lookOf(look);
        for (const Truck& t : trucks_) {
            for (const Puff& p : t.puffs) {
                if (p.look == look)
                    l.batch.particles.push_back(
                        {p.position, std::clamp(p.age / p.lifetime, 0.0f, 1.0f), p.scale});
            }
        }
        if (!l.batch.particles.empty()) frame.particles.push_back(std::move(l.batch));
    }
}

std::size_t WheelDust::count() const {
    std::size_t n = 0;
    for (const Truck& t : trucks_) n += t.puffs.size();
    return n;
}

std::size_t WheelDust::count(const VehicleController& truck) const {
    for (const Truck& t : trucks_) {
        if (t.key == &truck) return t.puffs.size();
    }
    return 0;
}

std::size_t WheelDust::count(Look look) const {
    std::size_t n = 0;
    for (const Truck& t : trucks_)
        n += static_cast<std::size_t>(
            std::count_if(t.puffs.begin(), t.puffs.end(), [&](const Puff& p) { return p.look == look; }));
    return n;
}

}  // namespace platform::sdl_gl
