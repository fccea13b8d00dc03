/*
 * On start, turns the truck number in GameConstants::activeCharacter into either one active model
 * out of a set or one replaced material on this object's renderer. isMaterial picks the path, and
 * both index their lists through truckIndex, so truck 1 uses element 0.
 */
#include "game/menus/load_player.h"

#include <string>

#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

// Truck n is element n-1; computed wide so that no truck number overflows.
long long truckIndex() {
    return static_cast<long long>(GameConstants::activeCharacter) - 1;
}

}  // namespace

void LoadPlayer::onStart() {
    log().info("Start:character: " + std::to_string(GameConstants::activeCharacter));
    if (isMaterial) {
        loadMaterial();
    } else {
        loadObject();
    }
}

void LoadPlayer::loadObject() {
    for (auto& model : objectsToRender) model->setActive(false);
    objectsToRender.at(truckIndex())->setActive(true);
}

void LoadPlayer::loadMaterial() {
    // isSkinMesh must agree with the renderer this object really has, since that type is required
    // here.
    platform::Renderer& renderer =
        isSkinMesh
            ? static_cast<platform::Renderer&>(gameObject().requireComponent<platform::SkinnedMeshRenderer>())
            : static_cast<platform::Renderer&>(gameObject().requireComponent<platform::MeshRenderer>());
    mats = platform::CheckedArray<platform::MaterialPtr>(renderer.materials());
    // Changes only the copy; the renderer gets it when setMaterials hands back the whole list.
    mats.at(MaterialLayerNumber) = materialToRender.at(truckIndex());
    renderer.setMaterials(mats.items());
}

}  // namespace tanker
