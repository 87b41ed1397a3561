#pragma once

#include <string>

namespace uiframework {

// Bytes kept by an id (a URL).
class ICache {
public:
    virtual ~ICache() = default;
    // Copies the bytes kept for the id into data; false, leaving data as it was, when none are kept.
    virtual bool TryGet(const std::string& id, std::string& data) = 0;
    // Keeps the bytes for the id, replacing what was kept for it.
    virtual void Add(const std::string& id, std::string data) = 0;
};

}  // namespace uiframework
