/*
 * Two ends for outgoing texts: the bridge variant needs Construct before its first send, or that
 * send throws; the log variant needs no setup.
 */
#include "host/ReactNativeMessenger.h"

#include <stdexcept>

#include "platform/util/EngineLog.h"

namespace host {

void ReactNativeMessengerAndroid::SendMessageToMobileApp(const std::string& message) {
    if (!hostBridge_) throw std::logic_error("ReactNativeMessengerAndroid: no host bridge was injected");
    hostBridge_->SendToHost(message);
}

void ReactNativeMessengerEditor::SendMessageToMobileApp(const std::string& message) { platform::EngineLog::Log(message); }

}  // namespace host
