#include "game/diagnostics/radial_loading_bar.h"
