#pragma once
// A four-light siren: one step every 0.1 s of game time, the pattern
// 0 / 0+1 / 2 / 2+3, repeating every 0.4 s.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class SirenScript : public platform::Component {
public:
    SirenScript();

    // The first four are switched; the scene gives at least four.
    platform::CheckedArray<platform::Ref<platform::GameObject>> siren;

    void first();
    void second();
    void third();
    void fourth();

    void onStart() override;

private:
    static constexpr double kStep = 0.1;
    void show(bool light0, bool light1, bool light2, bool light3);
};

}  // namespace tanker
