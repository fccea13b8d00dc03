#pragma once
// People as low-poly figures in segments: two legs, a body with its head, two
// arms, each its own object hinged where a person bends, so an animator
// swings them for real: a walk that swings arms against legs with a little
// bob, and a cowering crouch with the head down and the arms over it,
// trembling. Townsfolk wear one of several outfits; workers wear hard hats
// and high-visibility vests. The segment models are built once and shared.

#include <memory>

#include "platform/animation/animator_controller.h"
#include "platform/game_object.h"

namespace tanker {

enum class FigureOutfit { Townsfolk, Worker };

// Height of a figure standing.
inline constexpr float kFigureHeight = 1.75f;
// The segments' object names under the person, as the animation's tracks name them.
inline constexpr const char* kFigureRoot = "Figure";

// Adds the segments under `person`, standing on its origin and facing +z; `variety` picks the outfit.
void buildFigure(platform::GameObject& person, FigureOutfit outfit, int variety);

// Walking while "isTerrified" is false, cowering while it is true.
std::shared_ptr<platform::AnimatorController> figureMoves();

}  // namespace tanker
