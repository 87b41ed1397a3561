/*
 * Starts the library through its C API on two sets of content, the shipped one and a small one
 * packed without a font, and looks at the default font that results. Both tests follow the same
 * order: make a folder, create the library, query Engine::Current(), destroy the library, remove
 * the folder. The engine is queried only while the library exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "host/MiniGames.h"
#include "platform/engine/Engine.h"
#include "platform/text/Font.h"
#include "platform/text/FontSystem.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Utf8.h"
#include "tools/content-packer/ContentPacker.h"

namespace {

using platform::Engine;

// The process id keeps runs at the same time apart, and leftovers under the same name are removed.
// The folder itself is not created here, only its path is returned.
std::filesystem::path TestFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / ("minigames-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(TextFontTest, TheShippedTextFontShowsEveryShippedLanguage) {
    const auto folder = TestFolder("text-font");
    MiniGamesLibrary* library = minigames_create(folder.c_str(), MINIGAMES_STREAMING_DIR);
    ASSERT_NE(library, nullptr);
    const std::shared_ptr<platform::Font>& font = Engine::Current().Fonts().DefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FaceCount(), 3u);
    // The samples include punctuation and rarer letters, such as ¿, «, œ and ŉ, because a font can
    // cover an alphabet and still lack these.
    const std::pair<const char*, const char*> samples[] = {
        {"en", "The quick brown fox jumps over the lazy dog: 0123456789!?"},
        {"pt-BR", "Olá! Ação, coração, pé, você, avô, à, ônibus, não, Conceição"},
        {"es", "¡Mañana! ¿Qué año? Niño, pingüino, acción, él, aquí, allá"},
        {"fr", "Ça, où, Noël, cœur, Œuvre, élève, forêt, maïs, dû, « bien »"},
        {"de", "Grüße aus Köln, Straße, ÄÖÜ äöü ß"},
        {"af", "Môre, ’n Kêrel, ŉ seun, Hoëveld, België, naïef, ê ô û î"},
        {"zh", "你好，世界！我们一起玩游戏。记忆、拼图、钢琴"},
        {"ja", "こんにちは、せかい！カタカナ、ひらがな、漢字。ゲームで遊ぼう"},
    };
    std::u32string characters;
    for (const auto& [locale, sample] : samples) {
        platform::DecodeUtf8(sample, characters);
        for (const char32_t character : characters) {
            // FaceFor gives the index of a face, where 0 is a valid answer and a negative one
            // means that no face has the character. The cast makes the message print the code
            // point as a hex number.
            EXPECT_GE(font->FaceFor(character), 0) << locale << ": U+" << std::hex << static_cast<uint32_t>(character);
        }
    }
    minigames_destroy(library);
    std::filesystem::remove_all(folder);
}

TEST(TextFontTest, WithoutItsFontTheLibraryStartsAndSaysSoOnce) {
    const auto folder = TestFolder("no-text-font");
    // An output stream does not create missing folders, so they are made first. The temporary
    // stream closes at the end of its statement, so the packer finds the whole text on disk.
    const auto write = [&folder](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << text;
    };
    write("c/GameConfigs.json", R"({"gameConfigs": []})");
    write("c/Localization.json", R"({"locales": [{"code": "en", "name": "English"}], "fallbackLocale": "en",
        "defaultStringTable": "Strings", "defaultAssetTable": "Assets", "stringTables": {"Strings": {}}, "assetTables": {"Assets": {}}})");
    // The catalog names only the localization document, so the lookup of 'Fonts/Text' is what
    // fails.
    write("c/ContentSources.json", R"({"catalog": "AddressablesMainContentCatalog", "bundles": [{"id": "Localization",
        "entries": [{"address": "Localization", "type": "data", "dataType": "LocalizationDocument", "file": "Localization.json"}]}]})");
    tools::ContentPacker::Pack(folder / "c", folder / "s");
    // The capture starts before the library does, because the font error may already be logged
    // during creation.
    platform::LogCapture log;
    MiniGamesLibrary* library = minigames_create((folder / "p").c_str(), (folder / "s").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Engine::Current().Fonts().DefaultFont(), nullptr);
    // Several frames are stepped so that an error reported per frame would raise the count above
    // one.
    for (int i = 0; i < 3; ++i) minigames_step(library, 1.0f / 60.0f);
    // This counts all captured errors, so an unrelated one fails the test as well.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "The text font 'Fonts/Text' cannot be used: No content is found for the key 'Fonts/Text'; texts draw nothing"));
    minigames_destroy(library);
    std::filesystem::remove_all(folder);
}

}  // namespace
