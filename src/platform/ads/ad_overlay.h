#pragma once
// What the ad service shows at this moment, for the window to draw as
// labelled overlays. Rectangles are canvas pixels (1920x1080, y down).

#include <optional>
#include <vector>

#include "platform/ui/rect.h"

namespace platform {

struct AdOverlay {
    struct Banner {
        int placement = -1;
        Rect rect;
    };
    struct Rewarded {
        int placement = -1;
        double secondsLeft = 0.0;
    };
    struct Native {
        int placement = -1;
        Rect rect;
    };

    std::optional<Banner> banner;
    // Full screen; the placement shown.
    std::optional<int> interstitial;
    // Full screen, with its countdown.
    std::optional<Rewarded> rewarded;
    std::vector<Native> natives;
};

}  // namespace platform
