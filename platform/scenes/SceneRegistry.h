/*
 * Keeps callables that build scenes or prefabs under their names, so that a later lookup by name
 * yields the recipe to run. One template holds the storage and the rules; the two registries fix
 * the callable's type and the word used in log lines. Neither registering nor finding runs a
 * recipe: the caller invokes what Find returns.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class SceneBuilder;

using SceneRecipe = std::function<void(SceneBuilder&)>;
using PrefabRecipe = std::function<void(GameObject& root)>;

// Named recipes: scenes and prefabs are code, registered once at start-up.
template <class Recipe>
class RecipeRegistry {
public:
    explicit RecipeRegistry(const char* kind) : kind_(kind) {}

    // A name registered twice keeps its first recipe; the second is refused with a log line.
    bool Register(std::string name, Recipe recipe);
    // The pointer leads into the map's node, which later registrations do not move, so it may be
    // kept while the registry lives.
    const Recipe* Find(std::string_view name) const {
        auto it = recipes_.find(name);
        return it == recipes_.end() ? nullptr : &it->second;
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    // Only the pointer is held, so the text must outlive the registry; string literals do.
    const char* kind_;
    std::map<std::string, Recipe, std::less<>> recipes_;
};

class SceneRegistry : public RecipeRegistry<SceneRecipe> {
public:
    SceneRegistry() : RecipeRegistry("scene") {}
};

class PrefabRegistry : public RecipeRegistry<PrefabRecipe> {
public:
    PrefabRegistry() : RecipeRegistry("prefab") {}
};

}  // namespace platform

#include "platform/util/EngineLog.h"

namespace platform {

template <class Recipe>
bool RecipeRegistry<Recipe>::Register(std::string name, Recipe recipe) {
    // An empty std::function would throw when invoked, long after the mistaken registration.
    if (!recipe) {
        EngineLog::Error(std::string("Cannot register the ") + kind_ + " '" + name + "' without a recipe");
        return false;
    }
    if (recipes_.contains(name)) {
        EngineLog::Error(std::string("The ") + kind_ + " '" + name + "' is registered already");
        return false;
    }
    recipes_.emplace(std::move(name), std::move(recipe));
    return true;
}

}  // namespace platform
