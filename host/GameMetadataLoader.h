#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/GameMetadata.h"
#include "platform/reactive/ReactiveProperty.h"

namespace host {

// Text that is not JSON, or JSON that does not fit the message record.
class GameMetadataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IGameMetadataLoader {
public:
    using Value = platform::ReactiveProperty<std::optional<host::GameMetadata>>;

    virtual ~IGameMetadataLoader() = default;
    // The latest message; empty until the first one.
    virtual Value& GameMetadata() = 0;
    virtual void LoadFromJson(const std::string& json) = 0;
};

// Parses each message and publishes it with forced notification, so an equal message launches again.
class GameMetadataLoader : public IGameMetadataLoader {
public:
    // Far above any real message (three short texts); a larger one is refused before it is parsed.
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

    Value& GameMetadata() override { return metadata_; }
    // Throws GameMetadataError and changes nothing when the text does not fit (texts holding a NUL
    // character among them); the JSON text null publishes an empty value.
    void LoadFromJson(const std::string& json) override;

    static std::optional<host::GameMetadata> Parse(const std::string& json);

private:
    Value metadata_;
};

}  // namespace host
