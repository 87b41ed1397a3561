#pragma once

#include <string_view>

#include "logger/TbLogger.h"

namespace logger {

// Writes to the injected framework logger, or to the engine log while none is injected.
class FallbackLog {
public:
    void Bind(const TbLogger& logger) { logger_ = &logger; }

    void Info(std::string_view message) const;
    void Warning(std::string_view message) const;
    void Error(std::string_view message) const;

private:
    const TbLogger* logger_ = nullptr;
};

}  // namespace logger
