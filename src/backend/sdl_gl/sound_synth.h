#pragma once
// The game's sounds, made at start-up instead of loaded: each clip name is
// matched by the words in it to a kind of sound, and the kind is synthesised
// as mono float samples. Loops (music, engine, water, siren, fire) join up
// without a click at their ends.

#include <string_view>
#include <vector>

namespace platform::sdl_gl {

class SoundSynth {
public:
    static constexpr int kRate = 48000;

    enum class Kind {
        Music,
        Click,
        Engine,
        Horn,
        Water,
        Siren,
        Fire,
        Success,
        Failure,
        Crash,
        Pour,
        Coin,
        Beep
    };

    // Words, first match wins: music/theme/song/menu/bgm, click/button/tap, siren/police/alarm,
    // horn/honk, engine/motor/idle, water/jet/hose/spray, fire/flame/burn, fail/lose/gameover/wrong,
    // crash/hit/accident/collision/bump/explo, fill/fuel/pour/oil/pump, coin/cash/money/reward/buy,
    // win/success/complete/level/checkpoint/star; anything else is a short beep.
    static Kind kindOf(std::string_view clipName);
    // `seconds` is the clip's length where the kind has no natural one (music); 0 takes the default.
    static std::vector<float> make(Kind kind, double seconds = 0.0);

    // Pieces, public for the tests.
    static std::vector<float> music(double seconds);
    static std::vector<float> click();
    static std::vector<float> engineHum();
    static std::vector<float> horn();
    static std::vector<float> water();
    static std::vector<float> siren();
    static std::vector<float> fire();
    static std::vector<float> jingle(bool rising);
    static std::vector<float> crash();
    static std::vector<float> pour();
    static std::vector<float> coin();
    static std::vector<float> beep();
};

}  // namespace platform::sdl_gl
