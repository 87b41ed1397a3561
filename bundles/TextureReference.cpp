/*
 * Builds a texture reference from its JSON record: the "texture" field names a file, bundleFile
 * supplies its bytes, and Decode makes a texture named after that file.
 */
#include "bundles/TextureReference.h"

#include <stdexcept>

namespace bundles {

std::shared_ptr<platform::Asset> TextureReference::Read(const platform::Json& json,
                                                        const std::function<std::string(const std::string&)>& bundleFile) {
    const std::string file = platform::Require<std::string>(json, "texture");
    std::shared_ptr<platform::Texture2D> texture = platform::Texture2D::Decode(bundleFile(file), file);
    // Decode signals failure by null, so this check keeps Read from returning a reference without
    // a texture.
    if (!texture) throw std::runtime_error("TextureReference: the file '" + file + "' is not a PNG or JPEG picture");
    // Left unnamed: the content system names it after its address.
    return std::make_shared<TextureReference>("", std::move(texture));
}

}  // namespace bundles
