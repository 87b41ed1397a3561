/*
 * Opens a bundle's bytes, then hands out its contents by name. Opening checks the table against
 * the archive; afterwards a request goes through Find to a table entry, then to Read for assets or
 * Build for prefabs, which fill two caches keyed by the entry's name. The asynchronous forms wait
 * for the next frame and call the synchronous functions. Unloading marks the bundle destroyed, and
 * the load functions test IsAlive first, so they give null from then on.
 */
#include "platform/assetbundles/AssetBundle.h"

#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentTypeNames.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/tasks/Task.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

// Shared by every bundle, like the bundles themselves, which may outlive an engine.
AssetLoader& Loader() {
    static AssetLoader loader;
    return loader;
}

// "data/ui/icons.bundle" gives "icons.bundle": the extension stays, and a path without a slash is
// returned whole.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void LogError(const std::string& what) { EngineLog::Error("AssetBundle: " + what); }

// The path is taken by value because the coroutine resumes after its caller has returned; a
// reference could dangle by then.
Task<void> CompleteNextFrame(AsyncOperation<std::shared_ptr<AssetBundle>> operation, std::string path) {
    co_await NextFrame();
    operation.Succeed(AssetBundle::LoadFromFile(path));
}

// The shared_ptr keeps the bundle in existence across the wait. If it is unloaded meanwhile,
// LoadAsset logs that and the operation succeeds with null.
Task<void> CompleteNextFrame(AsyncOperation<std::shared_ptr<Asset>> operation, std::shared_ptr<AssetBundle> bundle, std::string name,
                             AssetType type) {
    co_await NextFrame();
    operation.Succeed(bundle->LoadAsset(name, type));
}

Task<void> CompleteNextFrame(AsyncOperation<Ref<GameObject>> operation, std::shared_ptr<AssetBundle> bundle, std::string name) {
    co_await NextFrame();
    operation.Succeed(Ref<GameObject>(bundle->LoadPrefab(name)));
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::shared_ptr<const BundleArchive> archive, AssetBundleTable table)
    : Object(std::move(name)), archive_(std::move(archive)), table_(std::move(table)) {}

// Defined here, where Scene is a complete type: the header only declares it, and destroying the
// unique_ptr<Scene> needs the definition.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        LogError("the file '" + path + "' cannot be read");
        return nullptr;
    }
    return LoadFromMemory(std::move(*bytes), FileNameOf(path));
}

AsyncOperation<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFileAsync(std::string path) {
    AsyncOperation<std::shared_ptr<AssetBundle>> operation;
    CompleteNextFrame(operation, std::move(path));
    return operation;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name) {
    try {
        auto archive = std::make_shared<const BundleArchive>(BundleArchive::Read(std::move(bytes)));
        if (!archive->Contains(AssetBundleTable::kFile)) throw ContentError("the bundle has no table of contents");
        AssetBundleTable table = AssetBundleTable::Read(ParseJson(archive->File(AssetBundleTable::kFile)));
        // A missing file refuses the whole bundle now instead of surfacing at a later LoadAsset.
        // Prefabs are exempt because a recipe builds them, not bytes.
        for (const AssetBundleEntry& entry : table.assets) {
            if (!entry.IsPrefab() && !archive->Contains(entry.name)) throw ContentError("the asset '" + entry.name + "' has no file");
        }
        return std::make_shared<AssetBundle>(std::move(name), std::move(archive), std::move(table));
    } catch (...) {
        LogError("'" + name + "' is not an asset bundle: " + DescribeError(std::current_exception()));
        return nullptr;
    }
}

void AssetBundle::RegisterDataType(std::string dataType, DataAssetReader reader) {
    Loader().RegisterDataType(std::move(dataType), std::move(reader));
}

bool AssetBundle::IsStreamedSceneAssetBundle() const { return !table_.scenes.empty() && table_.assets.empty(); }

// Reads the table, which unloading keeps, so the names remain available afterwards, unlike the
// answers of Contains.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(table_.assets.size());
    for (const AssetBundleEntry& entry : table_.assets) names.push_back(ToLowerAscii(entry.name));
    return names;
}

bool AssetBundle::Contains(std::string_view name) const { return IsAlive() && Find(name) != nullptr; }

// The first matching entry in table order wins: with "A/Icon.png" listed before "B/Icon.png", the
// name "icon" finds the former.
const AssetBundleEntry* AssetBundle::Find(std::string_view name) const {
    for (const AssetBundleEntry& entry : table_.assets) {
        if (entry.Matches(name)) return &entry;
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, const AssetType& type) {
    if (!IsAlive()) {
        LogError("cannot load '" + std::string(name) + "' from '" + Name() + "': the bundle is unloaded");
        return nullptr;
    }
    const AssetBundleEntry* entry = Find(name);
    if (!entry || entry->IsPrefab()) return nullptr;
    std::shared_ptr<Asset> asset = Read(*entry);
    // An asset of the wrong type gives null but stays cached, so a later request with the right
    // type reuses it.
    return asset && type.matches && type.matches(*asset) ? asset : nullptr;
}

std::shared_ptr<Asset> AssetBundle::Read(const AssetBundleEntry& entry) {
    // A read that throws leaves no cache entry, so the next request tries the file again.
    if (const auto loaded = assets_.find(entry.name); loaded != assets_.end()) return loaded->second;
    // The optional can be dereferenced because AssetBundleTable::Read refuses unknown types and
    // LoadAsset has already turned prefabs away.
    const ResourceLocation location{entry.Stem(), *ParseContentType(entry.type), entry.dataType, Name(), entry.name};
    try {
        std::shared_ptr<Asset> asset = Loader().Load(location, archive_);
        assets_.emplace(entry.name, asset);
        return asset;
    } catch (...) {
        LogError("the asset '" + entry.name + "' of '" + Name() + "' cannot be read: " + DescribeError(std::current_exception()));
        return nullptr;
    }
}

AsyncOperation<std::shared_ptr<Asset>> AssetBundle::LoadAssetAsync(std::string name, AssetType type) {
    const AssetBundleEntry* entry = IsAlive() ? Find(name) : nullptr;
    // The cache is searched by the entry's own name, since the requested one may be a stem or
    // differ in case.
    if (entry && assets_.contains(entry->name)) return AsyncOperation<std::shared_ptr<Asset>>::Completed(LoadAsset(name, type));
    AsyncOperation<std::shared_ptr<Asset>> operation;
    CompleteNextFrame(operation, shared_from_this(), std::move(name), std::move(type));
    return operation;
}

GameObject* AssetBundle::LoadPrefab(std::string_view name) {
    if (!IsAlive()) {
        LogError("cannot load '" + std::string(name) + "' from '" + Name() + "': the bundle is unloaded");
        return nullptr;
    }
    const AssetBundleEntry* entry = Find(name);
    if (!entry || !entry->IsPrefab()) return nullptr;
    // A cached Ref that tests false no longer leads to a template, so the prefab is built again
    // and the cache entry replaced.
    if (const auto built = prefabs_.find(entry->name); built != prefabs_.end() && built->second) return built->second.Get();
    return Build(*entry);
}

GameObject* AssetBundle::Build(const AssetBundleEntry& entry) {
    EngineServices* engine = EngineServices::TryCurrent();
    // A missing engine and an unregistered recipe both leave this null and end in the same error.
    const PrefabRecipe* recipe = engine ? engine->Prefabs().Find(entry.recipe) : nullptr;
    if (!recipe) {
        LogError("the prefab '" + entry.name + "' of '" + Name() + "' needs the recipe '" + entry.recipe + "', which is not registered");
        return nullptr;
    }
    // The scene is made at the first prefab, so bundles that build none go without it.
    if (!templates_) templates_ = std::make_unique<Scene>(Name() + " templates");
    GameObject& root = ObjectBuilder::CreateSleepingRoot(*templates_, entry.Stem());
    try {
        (*recipe)(root);
    } catch (...) {
        // The recipe may have changed the root before it threw, so the unfinished tree is removed.
        // Nothing was cached, and a later load runs the recipe again.
        Object::DestroyImmediate(&root);
        LogError("the recipe of the prefab '" + entry.name + "' of '" + Name() + "' failed: " + DescribeError(std::current_exception()));
        return nullptr;
    }
    prefabs_.insert_or_assign(entry.name, Ref<GameObject>(&root));
    return &root;
}

AsyncOperation<Ref<GameObject>> AssetBundle::LoadPrefabAsync(std::string name) {
    const AssetBundleEntry* entry = IsAlive() ? Find(name) : nullptr;
    if (entry) {
        if (const auto built = prefabs_.find(entry->name); built != prefabs_.end() && built->second) {
            return AsyncOperation<Ref<GameObject>>::Completed(built->second);
        }
    }
    AsyncOperation<Ref<GameObject>> operation;
    CompleteNextFrame(operation, shared_from_this(), std::move(name));
    return operation;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!IsAlive()) return;
    // Marked before anything is released; a second call returns at once, whichever flag it
    // carries.
    MarkDestroyed();
    if (!unloadAllLoadedObjects) {
        // Drops just the bundle's own references to its assets. The templates stay in their scene,
        // which the bundle object still owns.
        assets_.clear();
        return;
    }
    for (auto& [name, asset] : assets_) Object::DestroyImmediate(asset.get());
    assets_.clear();
    prefabs_.clear();
    templates_.reset();
}

}  // namespace platform
