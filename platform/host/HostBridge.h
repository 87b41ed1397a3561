#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The two directions between the library and its host: texts the host sends to a named object's
// method (queued from any thread, delivered on the main loop), and texts the library sends back.
class HostBridge {
public:
    using HostCallback = std::function<void(const std::string&)>;

    void SendMessage(std::string objectName, std::string method, std::string text);
    // The frame loop's host-message step: each text goes to every receiver of the method on the
    // first active object of that name.
    void DeliverMessages();

    void SetHostCallback(HostCallback callback);
    // Without a host callback the text is written to the engine log.
    void SendToHost(const std::string& message) const;

private:
    struct Message {
        std::string objectName;
        std::string method;
        std::string text;
    };

    std::mutex mutex_;
    std::vector<Message> inbox_;
    std::vector<Message> delivering_;
    HostCallback hostCallback_;
};

}  // namespace platform
