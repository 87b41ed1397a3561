#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"
#include "platform/util/Json.h"

namespace bundles {

// A data asset wrapping one texture; every picture reached through a ResourceAsset is one.
class TextureReference : public platform::Asset {
public:
    // The content's data type of texture references.
    static constexpr const char* kDataType = "TextureReference";

    explicit TextureReference(std::string name, std::shared_ptr<platform::Texture2D> texture = nullptr)
        : platform::Asset(std::move(name)), _texture(std::move(texture)) {}

    // The content system's reader of kDataType: {"texture": "<picture file of the same bundle>"}.
    // Throws std::runtime_error for a missing field or a file that is not a picture.
    static std::shared_ptr<platform::Asset> Read(const platform::Json& json,
                                                 const std::function<std::string(const std::string&)>& bundleFile);

    const std::shared_ptr<platform::Texture2D>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<platform::Texture2D> texture) { _texture = std::move(texture); }

    std::shared_ptr<platform::Texture2D> _texture;
};

}  // namespace bundles
