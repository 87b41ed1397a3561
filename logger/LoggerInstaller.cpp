/*
 * Registers the logging objects in the container and builds the logger from the providers list.
 */
#include "logger/LoggerInstaller.h"

#include "logger/ConsoleDestination.h"

namespace logger {

void LoggerInstaller::InstallBindings(platform::Container& container) {
    container.Bind<ConsoleDestination::Factory>().AsSingle();
    // The lambda holds a copy of the installer, so changes to providers after this call do not
    // reach the logger.
    container.Bind<TbLogger>()
        .FromMethod([installer = *this](platform::Container& owner) { return installer.CreateLogger(owner); })
        .AsSingle();
}

std::shared_ptr<TbLogger> LoggerInstaller::CreateLogger(platform::Container& container) const {
    auto logger = std::make_shared<TbLogger>();
    // Each Default entry adds its own destination: listing it twice prints messages twice, and a
    // list without it gives a logger that drops everything.
    for (Providers provider : providers) {
        if (provider == Providers::Default) logger->AddProvider(container.Resolve<ConsoleDestination::Factory>().Create());
    }
    return logger;
}

}  // namespace logger
