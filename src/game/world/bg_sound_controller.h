#pragma once
// Keeps one background-music object alive for the whole run: the first one
// created stays across scene loads, and every later copy removes itself at
// creation, so the music never restarts on a scene change.

#include "platform/component.h"
#include "platform/ref.h"

namespace tanker {

class BgSoundController : public platform::Component {
public:
    // The kept instance; null before the first one, or once the kept one was destroyed.
    static BgSoundController* Instance();

    void onCreate() override;

private:
    // A checked handle, so a kept object destroyed by something else reads as none.
    static platform::Ref<BgSoundController> instance;
};

}  // namespace tanker
