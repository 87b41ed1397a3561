/*
 * Provides the fixture that the game's tests share: an engine test with an optional audio manager,
 * a recording logger and a helper for tagging objects. A test that needs audio calls InstallAudio
 * once before using the manager, and the others leave it out.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "support/FrameworkFakes.h"
#include "support/RecordingLogger.h"

namespace games::giftaroo::testing {

using gamesframework::testing::NoLocalization;
using gamesframework::testing::SceneManagerJournal;

// An engine with the framework's audio manager and a table of silent one-second sounds.
class GiftarooTest : public platform::testing::EngineTest {
protected:
    // The logger and the localization are bound before the prefab is instantiated, so they can be
    // resolved while the manager is built. The table is filled while its object is inactive and is
    // then handed to the manager. An empty list is allowed and gives a manager with no sounds.
    void InstallAudio(const std::vector<std::string>& soundIds) {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization_);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");

        platform::GameObject& object = platform::GameObject::Create("TestSounds");
        object.SetActive(false);
        auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
        // 1000 samples at 1000 per second give each clip its one second.
        for (const std::string& id : soundIds) table.Sounds.emplace_back(id, platform::AudioClip::Create(id, 1000, 1, 1000));
        table.Construct(*audio);
        object.SetActive(true);
        audio->_sharedAudioDataCollection = &table;
    }

    static gamesframework::TBTag& Tag(platform::GameObject& object, const std::string& tag) {
        auto& tbTag = object.AddComponent<gamesframework::TBTag>();
        tbTag.tagTB = tag;
        return tbTag;
    }

    platform::testing::RecordingLogger logs;
    // Null until InstallAudio has run.
    gamesframework::AudioManager* audio = nullptr;

private:
    NoLocalization localization_;
};

}  // namespace games::giftaroo::testing
