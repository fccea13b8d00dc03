#pragma once
// Names one handler of an event: the object it belongs to and the handler's
// name on it, so the same handler can be registered and withdrawn by name.

#include <string>

namespace platform {

struct HandlerKey {
    const void* owner = nullptr;
    std::string name;
    bool operator==(const HandlerKey&) const = default;
};

}  // namespace platform
