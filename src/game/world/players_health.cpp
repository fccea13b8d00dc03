#include "game/world/players_health.h"

// Nothing to define: the component has no behaviour of its own. The source file
// keeps the one-pair-per-class layout.
