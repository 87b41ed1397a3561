#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logger/TbLogger.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace logger {

// Binds the console destination factory and the one TbLogger, built from the providers list.
class LoggerInstaller : public platform::Installer {
public:
    enum class Providers : int32_t { Default = 0, Crashlytics = 1 };

    std::vector<Providers> providers{Providers::Default};

    void InstallBindings(platform::Container& container) override;
    // Default adds a console destination at Info; Crashlytics writes nowhere in this build.
    std::shared_ptr<TbLogger> CreateLogger(platform::Container& container) const;
};

}  // namespace logger
