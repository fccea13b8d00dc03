#pragma once
// The rows of a settings panel, the same in the menus and in play: each row a
// name on the left and its switch on the right. A switch is green with "ON"
// while its setting is on and grey with "OFF" while it is off (so music and
// shadows read alike though their saved keys run opposite ways); of the three
// control schemes the chosen one is green and ticked; the music and effects
// volumes are sliders, saved by a SoundVolumes beside the panel's Settings.

#include "game/state/settings.h"
#include "platform/game_object.h"
#include "platform/ui/rect.h"

namespace tanker::settings_rows {

// Rows start below the panel's title and are this far apart; a new row (a volume slider) takes the
// next index and the panel grows by one step.
inline constexpr float kTop = 140.0f;
inline constexpr float kStep = 110.0f;
inline constexpr float kHeight = 96.0f;
// Music, shadows, the control schemes, the music volume and the effects volume.
inline constexpr int kMusicRow = 0;
inline constexpr int kShadowsRow = 1;
inline constexpr int kControlsRow = 2;
inline constexpr int kMusicVolumeRow = 3;
inline constexpr int kEffectsVolumeRow = 4;
inline constexpr int kRows = 5;

// The name's place and the switch's place of row `index`, local to the panel's box (1200 wide).
platform::Rect nameRect(int index);
platform::Rect switchRect(int index);

// Fills the rows on `box`, gives `s` its button pairs and puts the SoundVolumes of the sliders on its object.
void build(platform::GameObject& box, Settings& s);

}  // namespace tanker::settings_rows
