#include "platform/authoring_fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments' namespaces too would be overkill; the outer name is what people read.
    const auto lt = name.find('<');
    const auto cut = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

}  // namespace platform
