#include "game/world/look_at_me.h"

// A marker only: nothing to define.
