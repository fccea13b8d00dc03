#include "scenes/cargo_loader.h"

#include <algorithm>

#include "game/gameplay/game_play_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

// Clear of the truck's top so the box settles onto it instead of being pushed out of it.
constexpr float kSettle = 0.02f;
// The rack: clearance round the load, rail thickness, and rail height as a share of the tallest box.
constexpr float kRackGap = 0.05f;
constexpr float kRail = 0.1f;
constexpr float kRackHeight = 0.7f;

}  // namespace

bool CargoLoader::due() {
    if (!checkpoint) return true;
    // A zone of the chain is inactive both before its turn and once it is reached; the truck is
    // hidden while the cut-scene plays and comes back filled.
    if (checkpoint->activeInHierarchy()) checkpointSeen_ = true;
    if (checkpointSeen_ && !checkpoint->activeSelf() && !gpm->player->activeInHierarchy())
        cutscenePlayed_ = true;
    return cutscenePlayed_;
}

void CargoLoader::onUpdate() {
    if (loaded_ || !due()) return;
    if (!gpm->player->activeInHierarchy()) return;
    load();
}

void CargoLoader::load() {
    loaded_ = true;
    platform::GameObject& truck = *gpm->player;
    const platform::Transform& t = truck.transform();
    float top = 0.0f;
    if (const auto* box = truck.getComponent<platform::BoxCollider>())
        top = box->center().y + box->size().y * 0.5f;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        platform::GameObject& item = *cargo.at(i);
        platform::Vec3 local = offsets[i];
        local.y = std::max(local.y, top) + kSettle;
        item.transform().setPosition(t.position() + t.rotation() * local);
        item.transform().setRotation(t.rotation());
        if (auto* body = item.getComponent<platform::Rigidbody>())
            body->setVelocity(truck.requireComponent<platform::Rigidbody>().velocity());
        item.setActive(true);
    }
    addRack(truck, top);
    gpm->boxesRigidbodyActive();
}

// Low rails round the load, part of the truck's body, so that braking and turning do not throw the
// boxes off: loose, they still rattle and can be lost when the truck rolls or crashes.
void CargoLoader::addRack(platform::GameObject& truck, float top) {
    if (offsets.empty()) return;
    platform::Vec3 lo = offsets.front();
    platform::Vec3 hi = offsets.front();
    float height = 0.0f;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const platform::Vec3 half = cargo.at(i)->requireComponent<platform::BoxCollider>().size() * 0.5f;
        lo = glm::min(lo, offsets[i] - half);
        hi = glm::max(hi, offsets[i] + half);
        height = std::max(height, half.y * 2.0f);
    }
    lo -= platform::Vec3{kRackGap, 0.0f, kRackGap};
    hi += platform::Vec3{kRackGap, 0.0f, kRackGap};
    const float h = height * kRackHeight;
    const float y = top + h * 0.5f;
    const platform::Vec3 mid = (lo + hi) * 0.5f;
    const platform::Vec3 span = hi - lo;
    auto& rack = truck.scene().createObject("CargoRack", &truck);
    struct Rail {
        platform::Vec3 at;
        platform::Vec3 size;
    };
    const Rail rails[] = {
        {{lo.x - kRail * 0.5f, y, mid.z}, {kRail, h, span.z + 2.0f * kRail}},
        {{hi.x + kRail * 0.5f, y, mid.z}, {kRail, h, span.z + 2.0f * kRail}},
        {{mid.x, y, lo.z - kRail * 0.5f}, {span.x, h, kRail}},
        {{mid.x, y, hi.z + kRail * 0.5f}, {span.x, h, kRail}},
    };
    for (const Rail& r : rails)
        addSolidBox(rack, "Rail", r.size, r.at, platform::Colour{0.3f, 0.3f, 0.3f, 1});
}

}  // namespace tanker
