#pragma once
// Availability and timings of the simulated ad service. Times are real
// seconds: ads play and load while the game is paused.

#include <map>

#include "platform/ui/rect.h"

namespace platform {

struct AdServiceConfig {
    // Every rewarded placement holds a video from initialisation on, without a load.
    bool rewardedReadyAtStart = false;
    // A load brings a video (true) or comes back empty, as without network (false).
    bool rewardedFill = true;
    // From a load request (or from initialisation, for loads asked for before it) to a ready video.
    double rewardedLoadDelay = 1.0;
    // How long a rewarded video plays; 0 ends it at the service's next update step.
    double rewardedVideoDuration = 5.0;
    bool bannersAvailable = true;
    bool interstitialsAvailable = true;
    bool nativeAvailable = true;
    // Banner rectangles by placement on the 1920x1080 canvas; a placement not listed shows nothing.
    std::map<int, Rect> bannerRects{{0, Rect{596.0f, 990.0f, 728.0f, 90.0f}}};
};

}  // namespace platform
