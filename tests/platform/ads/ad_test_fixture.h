#pragma once
// An engine with the ad service and helpers that count real seconds in
// frames (1/60 s each), since the service runs on real time.

#include <cmath>
#include <string>

#include "platform/ads/ad_service.h"
#include "support/engine_fixture.h"

namespace ads_testing {

class AdFixture : public testing_support::EngineFixture {
protected:
    platform::AdService& ads() { return engine.service<platform::AdService>(); }
    // At least `seconds` of real time, in whole frames.
    void realSeconds(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }
    bool logMentions(const std::string& part) {
        for (const std::string& line : engine.log().texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace ads_testing
