/*
 * Checks the localization manager on top of the engine's localization tables: choosing a locale by
 * code or position, listing locales, and looking up or adding strings and assets. The first
 * fixture adds bare locales by hand to test selection alone. The second hands the tables an
 * initializer with sample content, which runs on first use and is counted, so lookups and lazy
 * initialization can be tested together. A missing entry is answered with an empty string or null,
 * and the tests read the matching warning from the engine log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gamesframework/shell/LocalizationInstaller.h"
#include "gamesframework/shell/LocalizationManager.h"
#include "gamesframework/shell/LocalizeStringEventExtensions.h"
#include "localization/LocalizationTest.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace gamesframework::testing {
namespace {

using ::testing::ElementsAre;

class ShellLocalizationTest : public platform::testing::EngineTest {
protected:
    ShellLocalizationTest() {
        // The order fixes the positions: en is 0, pt-BR is 1, pt is 2. With pt-BR ahead of pt, a
        // search that accepted prefixes would stop at the wrong locale for "pt".
        tables().AddLocale("en", "English");
        tables().AddLocale("pt-BR", "Portuguese (Brazil)");
        tables().AddLocale("pt", "Portuguese");
        engine().ApplicationContainer().Install<LocalizationInstaller>();
    }

    platform::LocalizationTables& tables() { return engine().Localization(); }
    ILocalizationManager& manager() { return engine().ApplicationContainer().Resolve<ILocalizationManager>(); }
    std::string Selected() {
        const platform::LocaleIdentifier* locale = tables().SelectedLocale();
        // No selection is a null pointer, turned into a word so that it can be compared like a
        // code.
        return locale ? locale->code : "none";
    }
};

TEST_F(ShellLocalizationTest, ACodeSelectsTheLocaleWithExactlyThatCodeOrNone) {
    struct Case {
        const char* code;
        const char* selected;
    };
    // The refused codes each fail in their own way: a prefix, other letter case, a trailing space,
    // an empty code and a locale that was never added.
    for (const Case& c : {Case{"pt-BR", "pt-BR"}, Case{"pt", "pt"}, Case{"en", "en"}, Case{"p", "none"}, Case{"PT-BR", "none"},
                          Case{"pt-BR ", "none"}, Case{"", "none"}, Case{"de", "none"}}) {
        // Starts each case from a selected locale, so "none" proves that an unknown code cleared
        // the selection.
        tables().SelectLocale(0);
        manager().SelectLocale(std::string(c.code));
        EXPECT_EQ(Selected(), c.selected) << "code '" << c.code << "'";
    }
}

TEST_F(ShellLocalizationTest, AnIndexSelectsByPositionAndOutsideTheListThrowsAndKeepsTheSelection) {
    manager().SelectLocale(1);
    EXPECT_EQ(Selected(), "pt-BR");
    // With three locales the valid positions are 0 to 2, so 3 is the first one past the end.
    for (int index : {-1, 3, 100}) {
        EXPECT_THROW(manager().SelectLocale(index), std::out_of_range) << "index " << index;
        EXPECT_EQ(Selected(), "pt-BR");
    }
}

TEST_F(ShellLocalizationTest, TheLocaleListIsTakenOnceAndKept) {
    // This first call fixes the list, so the locale added below does not appear in later ones.
    const std::vector<Locale> first = manager().GetAvailableLocales();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].Code, "pt-BR");
    EXPECT_EQ(first[1].Name, "Portuguese (Brazil)");

    tables().AddLocale("fr", "French");
    const std::vector<Locale> later = manager().GetAvailableLocales();
    ASSERT_EQ(later.size(), 3u) << "later calls return the kept list";
    EXPECT_EQ(later[2].Code, "pt");
}

// The manager over tables that its first use initializes with the sample content (no "pt" locale).
class ShellLocalizedContentTest : public platform::testing::LocalizationTest {
protected:
    ShellLocalizedContentTest() {
        // Only stored here; it runs when the tables are first used, so a test can tell from the
        // counter how often that happened.
        tables.SetInitializer([this](platform::LocalizationTables& initialized) {
            ++initializations;
            initialized.Apply(SampleContent());
        });
        AddSampleAssets();
        engine().ApplicationContainer().Install<LocalizationInstaller>();
    }

    ILocalizationManager& manager() { return engine().ApplicationContainer().Resolve<ILocalizationManager>(); }

    int initializations = 0;
};

TEST_F(ShellLocalizedContentTest, EveryOperationFirstInitializesTheTables) {
    const std::vector<std::function<void(ILocalizationManager&)>> operations = {
        [](ILocalizationManager& m) { m.GetAvailableLocales(); },
        [](ILocalizationManager& m) { m.SelectLocale(std::string("pt-BR")); },
        [](ILocalizationManager& m) { m.SelectLocale(0); },
        [](ILocalizationManager& m) { m.GetLocalizedString("hello", ""); },
        [](ILocalizationManager& m) { m.GetLocalizedAsset<platform::TextAsset>("voice", ""); },
        [](ILocalizationManager& m) { m.AddLocalizedStringToTableForSelectedLocale({}, ""); },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        // Each operation gets fresh tables, since shared ones would already be initialized by the
        // first and prove nothing about the rest.
        platform::LocalizationTables fresh;
        fresh.SetInitializer([&](platform::LocalizationTables& initialized) { initialized.Apply(SampleContent()); });
        LocalizationManager own(fresh);
        operations[i](own);
        EXPECT_TRUE(fresh.IsInitialized()) << "operation " << i;
    }
    manager().SelectLocale(std::string("pt-BR"));
    manager().GetLocalizedString("hello", "");
    // Two operations ran on the same tables, yet the content was applied once.
    EXPECT_EQ(initializations, 1);
    EXPECT_EQ(tables.SelectedLocale()->code, "pt-BR") << "the code is found among the initialized locales";
}

TEST_F(ShellLocalizedContentTest, PtDoesNotSelectPtBR) {
    manager().SelectLocale(std::string("pt-BR"));
    manager().SelectLocale(std::string("pt"));
    EXPECT_EQ(tables.SelectedLocale(), nullptr);
}

TEST_F(ShellLocalizedContentTest, AStringComesFromTheNamedOrDefaultTableWithTheFallback) {
    manager().SelectLocale(std::string("pt-BR"));
    // An empty table name picks the default string table.
    EXPECT_EQ(manager().GetLocalizedString("hello", ""), "Olá");
    EXPECT_EQ(manager().GetLocalizedString("bye", ""), "Bye") << "the fallback's";
    EXPECT_EQ(manager().GetLocalizedString("play", "Menu"), "Jogar");
    // A missing entry yields an empty string and a warning rather than an exception.
    EXPECT_EQ(manager().GetLocalizedString("ghost", "Menu"), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "the string table 'Menu' has no entry 'ghost'"));
}

TEST_F(ShellLocalizedContentTest, AddsStringsInOrderToTheTableOfTheSelectedLocaleOnly) {
    manager().SelectLocale(std::string("pt-BR"));
    manager().AddLocalizedStringToTableForSelectedLocale({}, "Packs");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u) << "an empty array does nothing";

    // Pairs are added in order, so for the repeated key "farm" the first value is written and then
    // replaced.
    manager().AddLocalizedStringToTableForSelectedLocale({{"farm", "Fazenda"}, {"sea", "Mar"}, {"farm", "Sítio"}}, "Packs");
    manager().AddLocalizedStringToTableForSelectedLocale({{"bye", "Tchau"}}, "");
    EXPECT_EQ(manager().GetLocalizedString("farm", "Packs"), "Sítio") << "the later pair wins";
    EXPECT_EQ(manager().GetLocalizedString("sea", "Packs"), "Mar");
    EXPECT_EQ(manager().GetLocalizedString("bye", ""), "Tchau");
    manager().SelectLocale(std::string("en"));
    EXPECT_EQ(manager().GetLocalizedString("sea", "Packs"), "") << "only the selected locale got them";
    EXPECT_EQ(manager().GetLocalizedString("bye", ""), "Bye");

    // No locale has this code, so it leaves nothing selected and the pair below has no table to go
    // to.
    manager().SelectLocale(std::string("none"));
    log.Clear();
    manager().AddLocalizedStringToTableForSelectedLocale({{"sea", "Sea"}}, "Packs");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Localization Manager - no locale is selected"));
}

TEST_F(ShellLocalizedContentTest, ALocalizedAssetOfTheSelectedLocale) {
    manager().SelectLocale(std::string("pt-BR"));
    const std::shared_ptr<platform::TextAsset> voice = manager().GetLocalizedAsset<platform::TextAsset>("voice", "");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->Text(), "Olá!");
    EXPECT_EQ(TextOf(manager().GetLocalizedAsset("bye", "Assets", platform::AssetType::Of<platform::TextAsset>())), "Bye!");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
}

TEST_F(ShellLocalizedContentTest, AMissingAssetIsAWarningOnTheEngineLogAndNull) {
    manager().SelectLocale(std::string("pt-BR"));
    // Each warning joins the key, the table name as it was passed and the reason, with no
    // separator before the reason. Table "Sounds" therefore gives "SoundsThere is no"; with an
    // empty name the reason comes right after "tableName = ", and it is the reason that names the
    // default table 'Assets'.
    const struct {
        const char* key;
        const char* table;
        const char* warning;
    } cases[] = {
        {"ghost", "",
         "Localization Manager - Coudn't find localized asset for entryKey = ghost and tableName = The asset table 'Assets' "
         "has no entry 'ghost' for the locale 'pt-BR' and the fallback locale 'en'"},
        {"voice", "Sounds",
         "Localization Manager - Coudn't find localized asset for entryKey = voice and tableName = SoundsThere is no "
         "asset table 'Sounds'"},
        {"broken", "Assets",
         "Localization Manager - Coudn't find localized asset for entryKey = broken and tableName = AssetsNo content "
         "is found for the key 'voices/nowhere'"},
    };
    for (const auto& c : cases) {
        // Cleared so that the count of one below covers this case alone.
        log.Clear();
        EXPECT_EQ(manager().GetLocalizedAsset<platform::TextAsset>(c.key, c.table), nullptr) << c.key;
        const std::vector<platform::LogEntry> entries = log.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.key;
        EXPECT_EQ(entries[0].level, platform::LogLevel::Warning);
        EXPECT_EQ(entries[0].text, c.warning);
    }
    // The entry exists but holds a text asset, so asking for a texture gives null and a warning
    // that names both types.
    EXPECT_EQ(manager().GetLocalizedAsset<platform::Texture2D>("voice", ""), nullptr) << "not of the type asked for";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "is a platform::TextAsset, not a platform::Texture2D"));
}

TEST_F(ShellLocalizedContentTest, SetStringReferencePointsALocalizedTextAtAnEntry) {
    platform::GameObject& label = platform::GameObject::Create("pack name");
    label.AddComponent<platform::Text>();
    auto& localizer = label.AddComponent<platform::LocalizeStringEvent>();
    manager().SelectLocale(std::string("pt-BR"));
    LocalizeStringEventExtensions::SetStringReference(localizer, "Menu", "play");
    EXPECT_EQ(localizer.StringReference().tableReference, "Menu");
    // No frame is stepped, so the text has to change within the call that sets the reference.
    EXPECT_EQ(label.GetComponent<platform::Text>()->text, "Jogar");
}

}  // namespace
}  // namespace gamesframework::testing
