/*
 * Tests LocationProvider, which turns LocalizationData into one key-to-text table per language and
 * also decides the current language and region. The tables are built while the provider is
 * created, so the tests change the data, the config or setUpProvider before they call Load.
 * Lookups that fail are logged and answered with a not-found text. The language comes from the
 * config unless debug values replace it, and a registered resolver can map it further, but only
 * for GetLanguageWithFallback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesframework/localization/SupportedLanguageResolverException.h"
#include "localization/LocalizationSceneTest.h"
#include "platform/core/GameObject.h"

namespace gamesframework::testing {
namespace {

using logger::Level;

// Maps every language to a fixed one and remembers what it was asked.
class FixedResolver : public ISupportedLanguagesResolver {
public:
    explicit FixedResolver(std::string language) : language_(std::move(language)) {}
    std::string FilterSupportedLanguage(const std::string& currentLanguage) override {
        // Keeps what the provider passed in, so a test can check that the resolver was given the
        // current language.
        asked.push_back(currentLanguage);
        return language_;
    }

    std::vector<std::string> asked;

private:
    std::string language_;
};

// A resolver that is also a component, so its game object can be destroyed while it is still
// registered.
class ResolverComponent : public platform::Component, public ISupportedLanguagesResolver {
public:
    std::string FilterSupportedLanguage(const std::string&) override { return "es"; }
};

// Turns the throwing case into a comparable string; the provider throws when it has no resolver to
// ask.
std::string ResolverError(const LocationProvider& provider) {
    try {
        provider.GetLanguageWithFallback();
    } catch (const SupportedLanguageResolverException& error) {
        return error.what();
    }
    return "no exception";
}

using LocationProviderTest = LocalizationSceneTest;

TEST_F(LocationProviderTest, GivesEachLanguagesTextWithLineBreaks) {
    // In the source "\\n" is a backslash followed by the letter n. The provider turns that pair
    // into a real line break, and the single backslash at the end stays as it is.
    data->AddEntry("lines", {"one\\ntwo", "um\\n\\ndois\\"});
    // Only the pair of backslash and n is converted: backslash and t stays two characters, and a
    // plain n or a lone backslash is left alone.
    data->AddEntry("plain", {"a\\tb n", "\\"});
    Load();

    EXPECT_EQ(Provider().GetString("en", "hello"), "Hello");
    EXPECT_EQ(Provider().GetString("pt", "hello"), "Olá");
    EXPECT_EQ(Provider().GetString("en", "lines"), "one\ntwo");
    EXPECT_EQ(Provider().GetString("pt", "lines"), "um\n\ndois\\");
    EXPECT_EQ(Provider().GetString("en", "plain"), "a\\tb n");
    EXPECT_EQ(Provider().GetString("pt", "plain"), "\\");
    EXPECT_TRUE(recording.destination->Entries().empty());
}

TEST_F(LocationProviderTest, AMissingTableOrKeyIsLoggedAndGivesTheNotFoundText) {
    Load();

    EXPECT_EQ(Provider().GetString("fr", "hello"), "Localization entry: hello Not Found");
    EXPECT_EQ(Provider().GetString("en", "missing"), "Localization entry: missing Not Found");
    // Language codes are matched with case, so "EN" is reported as a missing table and not as a
    // missing key.
    EXPECT_EQ(Provider().GetString("EN", "hello"), "Localization entry: hello Not Found");
    EXPECT_EQ(Messages(Level::Error), (std::vector<std::string>{
                                          "[Test] Localization entry: hello error - there is no table for the language \"fr\"",
                                          "[Test] Localization entry: missing error - the table of the language \"en\" has no such key",
                                          "[Test] Localization entry: hello error - there is no table for the language \"EN\"",
                                      }));
}

TEST_F(LocationProviderTest, ADefaultKeyStandsInForAKeyTheTableLacks) {
    // Removes the fixture's entries but keeps its two languages, which is why the two-text entry
    // on the next line is accepted.
    data->SetData({});
    data->AddEntry("title", {"Title", "Título"});
    data->_data.push_back(LocalizationEntry{"only-en", {"English", "Inglês"}});
    Load();

    EXPECT_TRUE(Provider().StringKeyExists("pt", "title"));
    EXPECT_FALSE(Provider().StringKeyExists("pt", "subtitle"));
    EXPECT_FALSE(Provider().StringKeyExists("fr", "title"));
    // The key itself exists, so the default key is not used.
    EXPECT_EQ(Provider().GetString("pt", "title", "only-en"), "Título");
    EXPECT_EQ(Provider().GetString("pt", "subtitle", "title"), "Título");
    EXPECT_TRUE(recording.destination->Entries().empty()) << "the key is checked before it is read";

    // When both keys are missing, the lookup ends with the default key, so the text names
    // "fallback" and not "subtitle", and one error is logged, not two.
    EXPECT_EQ(Provider().GetString("pt", "subtitle", "fallback"), "Localization entry: fallback Not Found");
    EXPECT_EQ(Messages(Level::Error).size(), 1u);
}

TEST_F(LocationProviderTest, RepeatedKeysKeepTheLastTextAndRepeatedCodesTheLastColumn) {
    // "en" heads columns 0 and 2. Column 2 wins over column 0 and the second "hello" over the
    // first, which leaves "Hi again".
    data->AddLanguages({"en", "pt", "en"});
    data->AddEntry("hello", {"Hello", "Olá", "Hi"});
    data->AddEntry("hello", {"Hello again", "Olá de novo", "Hi again"});
    Load();

    EXPECT_EQ(Provider().GetString("en", "hello"), "Hi again");
    EXPECT_EQ(Provider().GetString("pt", "hello"), "Olá de novo");
}

TEST_F(LocationProviderTest, AnEntryWithTooFewTextsIsSkippedAndTheRestBuilt) {
    data->AddLanguages({"en", "pt", "es"});
    data->AddEntry("hello", {"Hello", "Olá", "Hola"});
    // Pushed straight into the list because AddEntry would refuse one or four texts for three
    // languages; this way the provider's own check is reached.
    data->_data.push_back(LocalizationEntry{"short", {"Short"}});
    data->_data.push_back(LocalizationEntry{"long", {"Long", "Longo", "Largo", "extra"}});
    data->AddEntry("bye", {"Bye", "Tchau", "Adiós"});
    Load();

    for (const char* language : {"en", "pt", "es"}) {
        EXPECT_TRUE(Provider().StringKeyExists(language, "hello")) << language;
        EXPECT_TRUE(Provider().StringKeyExists(language, "bye")) << language;
        EXPECT_TRUE(Provider().StringKeyExists(language, "long")) << language;
        // The short entry is left out for every language, including "en", for which it does have a
        // text.
        EXPECT_FALSE(Provider().StringKeyExists(language, "short")) << language;
    }
    EXPECT_EQ(Provider().GetString("es", "bye"), "Adiós");
    // A surplus is tolerated: the first three texts fill the three columns and "extra" is ignored.
    EXPECT_EQ(Provider().GetString("es", "long"), "Largo");
    EXPECT_EQ(Messages(Level::Error),
              (std::vector<std::string>{"[Test] Localization entry: short skipped - it holds 1 texts for 3 languages"}));
}

TEST_F(LocationProviderTest, WithoutDataTheTableIsEmptyAndSaysSo) {
    // Runs after the prefab recipe has assigned the data, so the null replaces it before the
    // provider wakes.
    setUpProvider = [](LocationProvider& provider) { provider._localizationData = nullptr; };
    Load();

    // Checked before any lookup: the message comes from building the tables, and the later
    // GetString call adds its own.
    ASSERT_EQ(Messages(Level::Error).size(), 1u);
    EXPECT_NE(Messages(Level::Error)[0].find("has no LocalizationData"), std::string::npos) << Messages(Level::Error)[0];
    EXPECT_FALSE(Provider().StringKeyExists("en", "hello"));
    EXPECT_EQ(Provider().GetString("en", "hello"), "Localization entry: hello Not Found");
    EXPECT_EQ(Provider().GetLanguage(), "pt");
}

TEST_F(LocationProviderTest, TheDataReportsThroughTheProvidersLogger) {
    Load();
    data->AddEntry("wrong", {"one"});
    // The provider hands its logger to the data. The message lacks the "[Test] " tag because the
    // data writes it, not the provider.
    EXPECT_EQ(Messages(Level::Error), (std::vector<std::string>{"Trying to add wrong entry."}));
}

TEST_F(LocationProviderTest, TheLanguageIsTheConfigsOrEnglishAndTheRegionTheDebugCode) {
    // The debug switch is not turned on here: the language still comes from the config, yet the
    // region is taken from the debug code.
    setUpProvider = [](LocationProvider& provider) { provider.debugRegionCode = "BR"; };
    Load();
    EXPECT_EQ(Provider().GetLanguage(), "pt");
    EXPECT_EQ(Provider().GetRegion(), "BR");
}

TEST_F(LocationProviderTest, AnEmptyConfiguredLanguageIsEnglish) {
    config->language = "";
    Load();
    EXPECT_EQ(Provider().GetLanguage(), "en");
}

TEST_F(LocationProviderTest, DebugValuesReplaceTheConfigsLanguage) {
    setUpProvider = [](LocationProvider& provider) {
        provider.useDebugValues = true;
        provider.debugLanguage = "de";
        provider.debugRegionCode = "US";
    };
    Load();
    EXPECT_EQ(Provider().GetLanguage(), "de");
    EXPECT_EQ(Provider().GetRegion(), "US");
}

TEST_F(LocationProviderTest, TheFallbackLanguageNeedsARegisteredResolver) {
    Load();
    LocationProvider& provider = Provider();
    EXPECT_EQ(ResolverError(provider), kNoResolver);

    // These locals end before the provider does, so the test unregisters the last one before it
    // returns.
    FixedResolver spanish("es");
    FixedResolver empty("");
    provider.RegisterSupportedLocation(spanish);
    EXPECT_EQ(provider.GetLanguageWithFallback(), "es");
    EXPECT_EQ(spanish.asked, (std::vector<std::string>{"pt"}));

    // There is one place for a resolver; registering a second one replaces the first.
    provider.RegisterSupportedLocation(empty);
    EXPECT_EQ(provider.GetLanguageWithFallback(), "") << "the resolver's answer is taken as it is";
    // Resolving again goes back to the config and ignores the resolver, so GetLanguage stays "pt"
    // while the fallback call gave an empty string.
    provider.ResolveLanguage();
    EXPECT_EQ(provider.GetLanguage(), "pt");

    provider.UnregisterSupportedLocation();
    EXPECT_EQ(ResolverError(provider), kNoResolver);
}

TEST_F(LocationProviderTest, ADestroyedResolverObjectCountsAsUnregistered) {
    Load();
    auto& resolver = platform::GameObject::Create("World").AddComponent<ResolverComponent>();
    Provider().RegisterSupportedLocation(resolver);
    EXPECT_EQ(Provider().GetLanguageWithFallback(), "es");

    platform::Object::Destroy(&resolver.GetGameObject());
    // Destroy does not act at once; the step lets the object go before the provider is asked
    // again. UnregisterSupportedLocation is never called here, so the provider has to notice the
    // loss itself.
    Step();
    EXPECT_EQ(ResolverError(Provider()), kNoResolver);
}

}  // namespace
}  // namespace gamesframework::testing
