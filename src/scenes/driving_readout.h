#pragma once
// The driving screen's gauges: the truck's speed in km/h, an R while it backs
// up, and the metres left to the checkpoint along the route. Labels change
// only when what they show does.

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace tanker {

class GamePlayManager;
class RouteGuide;

class DrivingReadout : public platform::Component {
public:
    platform::Ref<GamePlayManager> gpm;
    platform::Ref<RouteGuide> route;
    platform::Ref<platform::Text> speedText;
    platform::Ref<platform::GameObject> reverseSign;
    platform::Ref<platform::Text> distanceText;
    // The strip the distance sits on: shown only while there is a distance to show.
    platform::Ref<platform::GameObject> distanceBacking;

    void onUpdate() override;

    // The whole number nearest to `value`, for any float (NaN and infinities included), kept to 0..limit.
    static int shown(float value, int limit);
    // "350 m", or "1.2 km" from a kilometre on.
    static std::string distanceLabel(float metres);

private:
    void set(platform::Text& text, const std::string& value);
};

}  // namespace tanker
