#pragma once
// What the engine throws when scene data is incomplete: an empty reference
// followed, or an array read past its end. The engine catches it around every
// hook, button handler and delayed call, logs one line and goes on.

#include <stdexcept>
#include <string>

namespace platform {

class AuthoringFault : public std::runtime_error {
public:
    explicit AuthoringFault(const std::string& what) : std::runtime_error(what) {}
};

// Readable name of a type, without namespaces ("GamePlayManager").
std::string shortTypeName(const std::type_info& type);

}  // namespace platform
