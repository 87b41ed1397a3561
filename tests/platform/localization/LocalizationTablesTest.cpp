/*
 * Looks strings and assets up by table, key and locale through the engine's own tables, and checks
 * what happens when content, selection or initialization changes under them. The fixture applies
 * the sample content first; a test then selects a locale by its code and asks for entries, which
 * come from that locale or else from the fallback. A missing string shows as empty text with a
 * warning in the captured log, a missing asset as an exception, so the two are checked by
 * different means. Applying content later replaces what the fixture put in but tries to keep the
 * selection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localization/LocalizationTest.h"
#include "platform/content/ContentError.h"
#include "platform/localization/LocalizationError.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LocalizationTablesTest : public LocalizationTest {
protected:
    // This fills the tables without initializing them: IsInitialized is still false afterwards,
    // which the initializer tests below depend on.
    LocalizationTablesTest() { tables.Apply(SampleContent()); }

    // Turns a failed load into its message so that a test can compare the whole text. A load that
    // succeeds gives "", which equals none of the expected messages, so an unwanted success fails
    // the comparison too. Catching std::exception gets the message whichever error type is thrown.
    std::string LoadError(const std::string& table, const std::string& key) {
        try {
            tables.LoadAsset(table, key, AssetType::Of<TextAsset>());
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(LocalizationTablesTest, AStringComesFromTheSelectedLocaleElseTheFallback) {
    const struct {
        const char* selected;
        const char* table;
        const char* key;
        const char* text;
    } cases[] = {
        {"pt-BR", "", "hello", "Olá"},                                         // the empty name is the default table
        {"pt-BR", "Strings", "hello", "Olá"}, {"pt-BR", "", "bye", "Bye"},     // missing in pt-BR: the fallback's
        {"en", "", "hello", "Hello"},         {"none", "", "hello", "Hello"},  // nothing selected: the fallback's
        {"pt-BR", "Menu", "play", "Jogar"},                                    // the fallback has no entries in this table
    };
    for (const auto& c : cases) {
        // "none" is the code of no sample locale, so Select finds no index and clears the
        // selection.
        Select(c.selected);
        EXPECT_EQ(tables.GetString(c.table, c.key), c.text) << c.selected << " " << c.table << "/" << c.key;
    }
    // Falling back is an ordinary result: none of the six rows may leave a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(LocalizationTablesTest, AStringNoLocaleHasIsTheEmptyTextWithAWarning) {
    Select("pt-BR");
    // The table is asked for by the empty name, yet the warning gives the resolved name 'Strings'.
    EXPECT_EQ(tables.GetString("", "ghost"), "");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Localization: the string table 'Strings' has no entry 'ghost' for the locale 'pt-BR' and the fallback locale 'en'"));
    EXPECT_EQ(tables.GetString("Menu", "quit"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the string table 'Menu' has no entry 'quit'"));
    // An unknown table has its own message, so a mistyped table name can be told from a missing
    // key.
    EXPECT_EQ(tables.GetString("Nowhere", "hello"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization: there is no string table 'Nowhere' for the entry 'hello'"));

    LocalizationContent noFallback = SampleContent();
    noFallback.fallbackLocale.clear();
    // Both contents list pt-BR, so the selection survives this Apply. With 'en' as the fallback
    // "bye" gave "Bye"; now the search ends at pt-BR, which lacks it.
    tables.Apply(noFallback);
    EXPECT_EQ(tables.GetString("", "bye"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no entry 'bye' for the locale 'pt-BR' (no fallback locale)"));
}

TEST_F(LocalizationTablesTest, AddEntryAddsOrReplacesTextsOfAListedLocale) {
    Select("pt-BR");
    tables.AddEntry("", "pt-BR", "bye", "Tchau");
    tables.AddEntry("Strings", "pt-BR", "hello", "Oi");
    // The sample has no table 'Packs'. It is read below with pt-BR selected, so "Farm" also shows
    // that a table made this way takes part in the fallback.
    tables.AddEntry("Packs", "en", "farm", "Farm");  // a new table
    EXPECT_EQ(tables.GetString("", "bye"), "Tchau");
    EXPECT_EQ(tables.GetString("", "hello"), "Oi");
    EXPECT_EQ(tables.GetString("Packs", "farm"), "Farm");

    // Two refusals, each logging one error and changing nothing: 'pt' is not a listed code, for
    // codes match whole and not by their first part, and an entry needs a key. "bye" therefore
    // keeps "Tchau".
    tables.AddEntry("", "pt", "bye", "Adeus");
    tables.AddEntry("", "pt-BR", "", "Nada");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization.AddEntry: the entry 'bye' of 'pt' in the string table 'Strings'"));
    EXPECT_EQ(tables.GetString("", "bye"), "Tchau");
}

TEST_F(LocalizationTablesTest, TheChangeEventFollowsTheSelection) {
    std::vector<std::string> seen;
    // The listener reads the selection inside the event, so the recorded codes also show that the
    // new locale is in place before listeners run.
    tables.SelectedLocaleChanged().AddListener([&] { seen.push_back(tables.SelectedLocale() ? tables.SelectedLocale()->code : "none"); });
    tables.SelectLocale(1);
    tables.SelectLocale(1);  // the same locale again: no change
    tables.SelectLocale(7);  // refused
    tables.SelectLocale(0);
    tables.SelectLocale(std::nullopt);
    EXPECT_THAT(seen, ElementsAre("pt-BR", "en", "none"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no locale at index 7"));

    // New content keeps the selected locale by its code, wherever it now stands; without it, none.
    tables.SelectLocale(1);
    LocalizationContent reordered = SampleContent();
    // pt-BR moves from index 1 to 0. A selection kept by index would now be English.
    std::swap(reordered.locales[0], reordered.locales[1]);
    tables.Apply(reordered);
    EXPECT_EQ(tables.SelectedLocale()->code, "pt-BR");
    LocalizationContent englishOnly = SampleContent();
    // pop_back takes pt-BR, the second of two locales. Its blocks must go from the tables as well,
    // since content holding texts for an unlisted locale is refused; 'Menu' has no other locale
    // and goes whole.
    englishOnly.locales.pop_back();
    englishOnly.stringTables.erase("Menu");
    for (auto& [name, table] : englishOnly.stringTables) table.erase("pt-BR");
    englishOnly.assetTables["Assets"].erase("pt-BR");
    tables.Apply(englishOnly);
    EXPECT_EQ(tables.SelectedLocale(), nullptr);
    // The fourth entry comes from SelectLocale(1) before the reordering and the fifth from the
    // English-only content. The reordering itself adds none, because the selected code stayed the
    // same.
    EXPECT_THAT(seen, ElementsAre("pt-BR", "en", "none", "pt-BR", "none"));
}

TEST_F(LocalizationTablesTest, ContentThatDoesNotCheckIsRefusedWhole) {
    const struct {
        std::function<void(LocalizationContent&)> spoil;
        const char* message;
    } cases[] = {
        {[](LocalizationContent& c) {
             c.locales.push_back({"en", "Again"});
         },
         "the locale 'en' is listed twice"},
        {[](LocalizationContent& c) {
             c.locales.push_back({"", "Nameless"});
         },
         "a locale has the empty code"},
        {[](LocalizationContent& c) { c.fallbackLocale = "fr"; }, "the fallback locale 'fr' is not listed"},
        {[](LocalizationContent& c) { c.stringTables["Menu"]["de"]["play"] = "Spielen"; }, "the string table 'Menu' holds the locale 'de'"},
        {[](LocalizationContent& c) { c.stringTables["Menu"]["pt-BR"][""] = "?"; }, "has an entry with the empty key"},
        {[](LocalizationContent& c) { c.assetTables["Assets"]["en"]["voice"] = ""; }, "gives the entry 'voice' of 'en' the empty address"},
        {[](LocalizationContent& c) { c.defaultStringTable.clear(); }, "a default table name is empty"},
    };
    for (const auto& c : cases) {
        LocalizationContent spoilt = SampleContent();
        // A valid change travels with each spoilt one. Were the content applied piece by piece
        // before the check failed, "hello" would read "Spoilt" at the end of the row.
        spoilt.stringTables["Strings"]["en"]["hello"] = "Spoilt";
        c.spoil(spoilt);
        try {
            tables.Apply(spoilt);
            // This records a failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "applied: " << c.message;
        } catch (const LocalizationError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(tables.GetString("", "hello"), "Hello") << "nothing applied for: " << c.message;
    }
}

TEST_F(LocalizationTablesTest, TheInitializerRunsOnceOnTheFirstInitialize) {
    int runs = 0;
    tables.SetInitializer([&](LocalizationTables& initialized) {
        ++runs;
        // The tables have to count as initialized, or as busy with it, before the initializer is
        // called; otherwise this nested call would recurse without end.
        initialized.Initialize();  // re-entry does nothing
        initialized.AddEntry("", "en", "late", "Late");
    });
    EXPECT_FALSE(tables.IsInitialized());
    EXPECT_EQ(runs, 0) << "nothing runs before it is asked for";
    tables.Initialize();
    tables.Initialize();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_EQ(tables.GetString("", "late"), "Late");

    tables.SetInitializer([&](LocalizationTables&) { ++runs; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization.SetInitializer: the tables are initialized already; ignored"));
}

// A throwing initializer still uses up the one run: the exception stops at Initialize, and the
// content applied by the fixture remains readable.
TEST_F(LocalizationTablesTest, AFailingInitializerIsLoggedAndLeavesTheTablesUsable) {
    tables.SetInitializer([](LocalizationTables&) { throw std::runtime_error("the document is gone"); });
    tables.Initialize();
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization: the initialization failed: the document is gone"));
    EXPECT_EQ(tables.GetString("", "hello"), "Hello");
}

TEST_F(LocalizationTablesTest, AnAssetLoadsFromTheAddressOfTheSelectedLocaleElseTheFallback) {
    AddSampleAssets();
    Select("pt-BR");
    // In pt-BR "voice" leads to voices/hello_pt and so to the text of hello_pt.txt. "bye" has no
    // address there, so the English voices/bye_en is loaded.
    EXPECT_EQ(TextOf(tables.LoadAsset("", "voice", AssetType::Of<TextAsset>())), "Olá!");
    EXPECT_EQ(TextOf(tables.LoadAsset("Assets", "bye", AssetType::Of<TextAsset>())), "Bye!");
    Select("en");
    EXPECT_EQ(TextOf(tables.LoadAsset("", "voice", AssetType::Of<TextAsset>())), "Hello!");
}

TEST_F(LocalizationTablesTest, AnAssetThatCannotBeHadThrowsAClearError) {
    AddSampleAssets();
    Select("pt-BR");
    EXPECT_EQ(LoadError("Sounds", "voice"), "There is no asset table 'Sounds'");
    EXPECT_EQ(LoadError("", "ghost"), "The asset table 'Assets' has no entry 'ghost' for the locale 'pt-BR' and the fallback locale 'en'");
    // Here the table lookup succeeds: pt-BR gives "broken" an address, but the catalog has no such
    // key. The message therefore names the address and not the table.
    EXPECT_EQ(LoadError("", "broken"), "No content is found for the key 'voices/nowhere'");
    // The address is good but holds a text. Asking for another type throws instead of giving back
    // null.
    EXPECT_THROW(tables.LoadAsset("", "voice", AssetType::Of<Texture2D>()), ContentError);
}

}  // namespace
}  // namespace platform::testing
