#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable (demangled) form of a mangled type name; the mangled text itself when it cannot be demangled.
std::string DemangleTypeName(const char* mangled);

// The readable name of T, e.g. "platform::Container". References and top-level const are dropped.
template <class T>
const std::string& TypeName() {
    static const std::string name = DemangleTypeName(typeid(T).name());
    return name;
}

}  // namespace platform
