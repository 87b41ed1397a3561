/*
 * Loads an embedded asset synchronously and returns a copy of it. LoadCopy asks the current
 * engine's content system for the asset, CopyOf picks the way to copy it by its exact type, and
 * the Load template casts the result back to the type the caller asked for. Supporting a further
 * asset type takes a new branch in CopyOf.
 */
#include "bundles/ResourceLoader.h"

#include <typeinfo>
#include <vector>

#include "bundles/TextureReference.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace bundles {
namespace {

// The asset as a T when T is its exact type: a copy of a base would lose what a derived type adds.
template <class T>
const T* Exactly(const platform::Asset& asset) {
    // typeid looks at the object's dynamic type, so a class derived from T gives null here, where
    // dynamic_cast would accept it.
    return typeid(asset) == typeid(T) ? static_cast<const T*>(&asset) : nullptr;
}

std::shared_ptr<platform::Texture2D> CopyTexture(const platform::Texture2D& original, std::string name) {
    auto copy = std::make_shared<platform::Texture2D>(std::move(name), original.Width(), original.Height());
    copy->filterMode = original.filterMode;
    copy->wrapMode = original.wrapMode;
    copy->LoadRawTextureData(original.Pixels());
    return copy;
}

// Null for a type without a copy.
std::shared_ptr<platform::Asset> CopyOf(const platform::Asset& original) {
    // An asset named "door" gives "door(Clone)". At most one branch below matches, so the name is
    // moved from only once.
    std::string name = original.Name() + "(Clone)";
    if (const auto* texture = Exactly<platform::Texture2D>(original)) return CopyTexture(*texture, std::move(name));
    if (const auto* text = Exactly<platform::TextAsset>(original))
        return std::make_shared<platform::TextAsset>(std::move(name), text->Text());
    if (const auto* clip = Exactly<platform::AudioClip>(original)) {
        // The new clip gets its own vector of samples, not a view of the original's.
        std::vector<float> samples(clip->Data().begin(), clip->Data().end());
        return std::make_shared<platform::AudioClip>(std::move(name), clip->Channels(), clip->Frequency(), std::move(samples));
    }
    // This copy is shallow: setting another texture on it leaves the original alone, but changing
    // the pixels of the shared texture shows in both.
    if (const auto* reference = Exactly<TextureReference>(original))
        return std::make_shared<TextureReference>(std::move(name), reference->Texture());
    return nullptr;
}

}  // namespace

std::shared_ptr<platform::Asset> ResourceLoader::LoadCopy(const std::string& path, const platform::AssetType& type) {
    const std::shared_ptr<platform::Asset> loaded = platform::Engine::Current().Content().LoadAssetNow(path, type);
    const platform::Asset& original = *loaded;
    std::shared_ptr<platform::Asset> copy = CopyOf(original);
    if (!copy) {
        platform::EngineLog::Error("ResourceLoader: the asset '" + path + "' is a " + platform::DemangleTypeName(typeid(original).name()) +
                                   ", which cannot be copied");
    }
    return copy;
}

}  // namespace bundles
