#include "diagnostics/radial_loading_bar.h"
