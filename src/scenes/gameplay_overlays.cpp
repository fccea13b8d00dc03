#include "scenes/gameplay_overlays.h"

#include <memory>

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/done_scene_fade_in_out.h"
#include "game/gameplay/game_play_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "scenes/gameplay_names.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
namespace names = gameplay_names;
using platform::Rect;

// Grows in when shown; "complete" shrinks it away within the 1.2 s the dialog allows.
std::shared_ptr<platform::AnimatorController> dialogAnimation() {
    using platform::AnimationClip;
    return platform::AnimatorController::boolSwitch(
        "complete", AnimationClip::scaleRamp("appear", {0.2f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.3f),
        AnimationClip::scaleRamp("disappear", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.5f));
}

}  // namespace

void buildObjectiveDialog(platform::Scene& scene, GamePlayManager& gpm) {
    auto& layer = kit::canvas(scene, "DialogCanvas", 5);
    // The dialog is the shade with its box: the script shows and hides the whole.
    const kit::Modal m = kit::modal(names::kDialog, Rect{460, 240, 1000, 600}, layer);
    platform::GameObject& box = *m.box;
    kit::text("ObjectiveTitle", Rect{0, 30, 1000, 90}, box, "MISSION",
              {kit::look::titleSize - 12, kit::look::gold});
    auto& text = kit::text(names::kDialogText, Rect{60, 130, 880, 280}, box, "Drive safely!!", {44});
    m.shade->addComponent<platform::Animator>(dialogAnimation());
    auto& script = m.shade->addComponent<DialogScript>();
    script.dialogText = text;
    script.gpm = gpm;
    // Return (a pad's A) takes the OK: the focus starts on it.
    kit::focusFirst(kit::actionButton(names::kDialogClose, Rect{330, 450, 340, 110}, box, "OK",
                                      kit::look::accept, script, &DialogScript::hideObjBox));
    gpm.dialogScript = script;
}

void buildScreenFade(platform::Scene& scene, GamePlayManager& gpm) {
    auto& layer = kit::canvas(scene, "FadeCanvas", 20);
    // Lets the pointer through: a fade must never swallow a click on the dialog beneath.
    auto& image = kit::image("ScreenFade", kit::kFullScreen, layer, platform::colours::clear, {}, false);
    auto& fade = image.gameObject().addComponent<DoneSceneFadeInOut>();
    fade.image = image.gameObject();
    image.gameObject().setActive(false);
    gpm.fadeImg = fade;
}

}  // namespace tanker
