/*
 * Carries texts both ways between host and engine. Incoming ones wait in inbox_ under the mutex
 * until DeliverMessages swaps them out, looks up each target by name and offers the text to its
 * components. Outgoing ones go straight to the callback, or to the log when none is set.
 */
#include "platform/host/HostBridge.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"
#include "platform/util/LogQuote.h"

namespace platform {

void HostBridge::SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(Message{std::move(objectName), std::move(method), std::move(text)});
}

void HostBridge::DeliverMessages() {
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the swap, so a receiver may call SendMessage without deadlocking;
        // its text lands in inbox_ and goes out on the next call.
        std::swap(inbox_, delivering_);
    }
    for (const Message& message : delivering_) {
        GameObject* target = GameObject::Find(message.objectName);
        if (!target) {
            EngineLog::Warning("Host message for " + LogQuote(message.objectName + "." + message.method) +
                               " was dropped: no active object has that name");
            continue;
        }
        bool received = false;
        // Receivers may add components; index the live list.
        for (size_t i = 0; i < target->Components().size(); ++i) {
            // The call stands left of the || so that it runs for every component, even after one
            // has received the text.
            received = target->Components()[i]->ReceiveMessage(message.method, message.text) || received;
        }
        if (!received) {
            EngineLog::Warning("Host message for " + LogQuote(message.objectName + "." + message.method) +
                               " was dropped: the object has no receiver of that name");
        }
    }
    delivering_.clear();
}

void HostBridge::SetHostCallback(HostCallback callback) { hostCallback_ = std::move(callback); }

void HostBridge::SendToHost(const std::string& message) const {
    // The host reads a C string, which would end at the NUL.
    if (message.find('\0') != std::string::npos) {
        EngineLog::Error("A message to the host holds a NUL character and was not sent: " + LogQuote(message));
        return;
    }
    if (hostCallback_) {
        hostCallback_(message);
    } else {
        EngineLog::Log("Message to host: " + message);
    }
}

}  // namespace platform
