#pragma once

#include <string>

#include "platform/host/HostBridge.h"

namespace host {

// The library's one channel to the host.
class IReactNativeMessenger {
public:
    virtual ~IReactNativeMessenger() = default;
    virtual void SendMessageToMobileApp(const std::string& message) = 0;
};

// Passes each text to the host's message callback (the host's "sendMessageToMobileApp").
class ReactNativeMessengerAndroid : public IReactNativeMessenger {
public:
    void Construct(platform::HostBridge& hostBridge) { hostBridge_ = &hostBridge; }
    void SendMessageToMobileApp(const std::string& message) override;

private:
    platform::HostBridge* hostBridge_ = nullptr;
};

// For runs without a host: writes each text to the engine log.
class ReactNativeMessengerEditor : public IReactNativeMessenger {
public:
    void SendMessageToMobileApp(const std::string& message) override;
};

}  // namespace host
