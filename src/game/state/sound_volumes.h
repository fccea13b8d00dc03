#pragma once
// The settings' two volume sliders: the music and every other sound. Each is
// saved under its own key beside the music switch, and applied to the audio
// system at the start of every scene that carries the panel and whenever a
// slider moves. The music switch (isSoundActive) mutes the music on top of
// its volume, as before.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/slider.h"

namespace tanker {

class SoundVolumes : public platform::Component {
public:
    platform::Ref<platform::Slider> musicSlider;
    platform::Ref<platform::Slider> effectsSlider;

    void onStart() override;

    // The sliders' handlers: apply and save, 0..1.
    void setMusicVolume(float v);
    void setEffectsVolume(float v);

    // A saved volume: a finite value kept to 0..1, anything else (missing, not a number) full volume.
    static float savedVolume(float stored);
};

}  // namespace tanker
