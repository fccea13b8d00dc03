#pragma once
// A pedestrian on a spline path. While the truck stays inside its trigger
// volume it stands terrified; when the truck leaves it walks on. A truck that
// hits a pedestrian whose first box collider sits on an "End" object fails the
// level.

#include "platform/component.h"

namespace tanker {

class Civilian : public platform::Component {
public:
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    bool frightenedBy(const platform::Collider& other) const;
    void setTerrified(bool on);
};

}  // namespace tanker
