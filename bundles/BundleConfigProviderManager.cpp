/*
 * Turns a JSON document into a manager holding one factory per entry of "bundleConfigs", in file
 * order. FromJson() checks the outer shape, ReadFactory() reads one label and ReadReference() one
 * asset. JSON errors gain their position on the way up and leave as a BundleSystemException. One
 * bad entry ends the whole load, and no partly filled manager is returned.
 */
#include "bundles/BundleConfigProviderManager.h"

#include <exception>
#include <string>

#include "bundles/BundleConfigFactory.h"
#include "bundles/BundleSystemException.h"
#include "platform/util/ErrorDescription.h"

namespace bundles {
namespace {

NamedAssetReference ReadReference(const platform::Json& json) {
    NamedAssetReference reference;
    reference.assetAddress = platform::Require<std::string>(json, "address");
    reference.m_AssetName = platform::Require<std::string>(json, "assetName");
    // The one optional key of a reference: when it is absent the name is empty, whereas a missing
    // address, asset name or scene flag throws.
    reference.subObjectName = platform::ValueOr<std::string>(json, "subObjectName", "");
    reference.isSceneAsset = platform::Require<bool>(json, "isSceneAsset");
    return reference;
}

std::shared_ptr<AbstractBundleConfigFactory> ReadFactory(const platform::Json& json) {
    auto factory = std::make_shared<BundleConfigFactory>();
    factory->assetBundleId = platform::Require<std::string>(json, "label");
    factory->providerType = static_cast<BundleProviderType>(platform::Require<int>(json, "providerType"));
    const platform::Json* references = platform::json_detail::Find(json, "assetReferences");
    if (references == nullptr) {
        // A missing key gives a null list, which stays distinct from an empty array, whose list
        // has no elements. Readers of AssetReferences() must therefore handle null.
        factory->assetReferences = nullptr;
        return factory;
    }
    if (!references->is_array()) throw platform::JsonError("key 'assetReferences' is not an array");
    for (size_t i = 0; i < references->size(); ++i) {
        try {
            factory->assetReferences->push_back(ReadReference((*references)[i]));
        } catch (const platform::JsonError& error) {
            // Adds the index to the message, so that an error in the third reference starts with
            // "assetReferences[2]: ".
            throw platform::JsonError("assetReferences[" + std::to_string(i) + "]: " + error.what());
        }
    }
    return factory;
}

}  // namespace

BundleConfigProviderManager BundleConfigProviderManager::FromJson(const platform::Json& json) {
    const std::string context = "Bundle configs: ";
    BundleConfigProviderManager manager;
    const platform::Json* configs = nullptr;
    try {
        // Find() throws when the document is not an object, and a null result means that the key
        // is missing; the two cases get separate messages.
        configs = platform::json_detail::Find(json, "bundleConfigs");
    } catch (const platform::JsonError&) {
        throw BundleSystemException(context + "the file is not a JSON object", std::current_exception());
    }
    if (configs == nullptr || !configs->is_array()) {
        throw BundleSystemException(context + "key 'bundleConfigs' is missing or not an array");
    }
    for (size_t i = 0; i < configs->size(); ++i) {
        try {
            manager.configFactories.push_back(ReadFactory((*configs)[i]));
        } catch (const platform::JsonError&) {
            // The message names the failing entry, and the original exception travels along as the
            // cause.
            throw BundleSystemException(
                context + "bundleConfigs[" + std::to_string(i) + "]: " + platform::DescribeError(std::current_exception()),
                std::current_exception());
        }
    }
    return manager;
}

}  // namespace bundles
