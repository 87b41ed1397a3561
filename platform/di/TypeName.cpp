/*
 * Turns compiler type names into readable text with the C++ ABI demangler, falling back to the
 * input.
 */
#include "platform/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string DemangleTypeName(const char* mangled) {
    if (mangled == nullptr) return "<unknown type>";
    int status = 0;
    // The demangler allocates with malloc, hence std::free.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace platform
