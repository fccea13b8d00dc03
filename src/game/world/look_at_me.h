#pragma once
// A marker that scenes put on objects something else looks at; no behaviour.

#include "platform/component.h"

namespace tanker {

class LookAtMe : public platform::Component {};

}  // namespace tanker
