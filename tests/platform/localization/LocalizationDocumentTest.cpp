/*
 * Checks that a localization document is read in full when well formed and refused with a precise
 * message when not. One valid JSON text is the base, and With derives variants that differ from it
 * in a single place. The first tests call the reader directly; the fixture at the end packs the
 * text into a content bundle and loads it as an asset, where read failures surface as
 * ContentError. Loading does not touch the string tables: they change when a loaded document is
 * applied.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localization/LocalizationTest.h"
#include "platform/content/ContentError.h"
#include "platform/localization/LocalizationDocument.h"
#include "platform/localization/LocalizationError.h"

namespace platform::testing {
namespace {

using ::testing::HasSubstr;

// The raw string needs its own delimiter because the text contains a parenthesis followed by a
// quote, after "Brazil", which would end a plain raw string. The empty text "blank" and the empty
// table "Menu" are deliberate edge cases that must be accepted.
constexpr const char* kDocument = R"doc({
    "locales": [{"code": "en", "name": "English"}, {"code": "pt-BR", "name": "Portuguese (Brazil)"}],
    "fallbackLocale": "en",
    "defaultStringTable": "Strings",
    "defaultAssetTable": "Assets",
    "stringTables": {"Strings": {"en": {"hello": "Hello", "blank": ""}, "pt-BR": {"hello": "Olá"}}, "Menu": {}},
    "assetTables": {"Assets": {"pt-BR": {"voice": "voices/hello_pt"}}}})doc";

// The document with one value replaced (a JSON pointer), or removed when the value is absent.
std::string With(const std::string& pointer, std::optional<Json> value) {
    // Parsed afresh for each call, so a change made for one case cannot leak into the next.
    Json document = ParseJson(kDocument);
    if (value) {
        // Indexing by pointer creates a missing member, so the same call can replace a value or
        // add an unknown key or table.
        document[Json::json_pointer(pointer)] = std::move(*value);
    } else {
        // Erasing works on the parent: for "/locales/1/name" it finds "/locales/1" and removes
        // "name" from it. The parent has to exist, since at() throws otherwise.
        document.at(Json::json_pointer(pointer).parent_pointer()).erase(Json::json_pointer(pointer).back());
    }
    return DumpJson(document);
}

TEST(LocalizationDocumentTest, ReadsEveryPartOfAWellFormedDocument) {
    const LocalizationContent content = LocalizationDocument::Read(ParseJson(kDocument));
    ASSERT_EQ(content.locales.size(), 2u);
    EXPECT_EQ(content.locales[1].code, "pt-BR");
    EXPECT_EQ(content.locales[1].name, "Portuguese (Brazil)");
    EXPECT_EQ(content.fallbackLocale, "en");
    EXPECT_EQ(content.defaultStringTable, "Strings");
    EXPECT_EQ(content.defaultAssetTable, "Assets");
    EXPECT_EQ(content.stringTables.at("Strings").at("pt-BR").at("hello"), "Olá");
    EXPECT_EQ(content.stringTables.at("Strings").at("en").at("blank"), "") << "an empty text is a text";
    EXPECT_TRUE(content.stringTables.at("Menu").empty());
    EXPECT_EQ(content.assetTables.at("Assets").at("pt-BR").at("voice"), "voices/hello_pt");

    // The fallback locale is the one top-level key shown here to be optional; the refusal cases
    // below include a missing "assetTables".
    EXPECT_TRUE(LocalizationDocument::Read(ParseJson(With("/fallbackLocale", std::nullopt))).fallbackLocale.empty())
        << "the fallback may be left out";
}

TEST(LocalizationDocumentTest, RefusesAMalformedDocumentNamingTheFault) {
    // Messages are matched as parts of the error text. Renaming the second locale to "en" also
    // leaves the "pt-BR" tables without a listed locale, so that case fixes that the duplicate is
    // reported first. The pointer ending in a slash addresses the member whose key is empty.
    const struct {
        std::string document;
        const char* message;
    } cases[] = {
        {"[]", "its top level is not a JSON object"},
        {With("/fallbacklocale", "en"), "its top level has the unknown key 'fallbacklocale'"},
        {With("/assetTables", std::nullopt), "its top level lacks the key 'assetTables'"},
        {With("/locales", Json::array()), "'locales' is not an array of at least one locale"},
        {With("/locales/1/name", std::nullopt), "'locales[1]' lacks the key 'name'"},
        {With("/locales/0/code", 7), "'locales[0].code' is not a string"},
        {With("/locales/1/code", "en"), "the locale 'en' is listed twice"},
        {With("/fallbackLocale", "fr"), "the fallback locale 'fr' is not listed"},
        {With("/defaultStringTable", "Texts"), "'defaultStringTable' names the string table 'Texts', which the document does not hold"},
        {With("/defaultAssetTable", ""), "'defaultAssetTable' names the asset table ''"},
        {With("/stringTables/Menu", "menu"), "'stringTables.Menu' is not a JSON object"},
        {With("/stringTables/Strings/de", Json::object()), "the string table 'Strings' holds the locale 'de', which is not listed"},
        {With("/stringTables/Strings/en/hello", Json::array()), "'stringTables.Strings.en.hello' is not a string"},
        {With("/stringTables/Strings/en/", "x"), "has an entry with the empty key"},
        {With("/assetTables/Assets/pt-BR/voice", ""), "gives the entry 'voice' of 'pt-BR' the empty address"},
    };
    for (const auto& c : cases) {
        try {
            LocalizationDocument::Read(ParseJson(c.document));
            // Reached when the reader accepts the document. It records a failure without stopping,
            // so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.document;
        } catch (const LocalizationError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.document;
        }
    }
}

// The document as a data asset of the content, as the library reads it at start-up.
class LocalizationDocumentAssetTest : public LocalizationTest {
protected:
    // The content library needs the reader for this data type before a test loads the asset.
    LocalizationDocumentAssetTest() { content.RegisterDataType(LocalizationDocument::kDataType, &LocalizationDocument::ReadAsset); }

    // Clears the catalog lists first, so a second call puts a different document behind the same
    // entry instead of adding another. The entry carries the data type name that leads to the
    // registered reader.
    void Pack(const std::string& document) {
        catalog["bundles"] = Json::array();
        catalog["entries"] = Json::array();
        AddLocalBundle("localization", {{"Localization.json", document}});
        AddEntry("Localization", "data", "localization", "Localization.json", {}, LocalizationDocument::kDataType);
        ApplyCatalog();
    }
    std::shared_ptr<Asset> Load() { return content.LoadAssetNow("Localization", AssetType::Of<LocalizationDocument>()); }
};

TEST_F(LocalizationDocumentAssetTest, LoadsAsDataAndFillsTheTablesWhole) {
    Pack(kDocument);
    // Load returns the base Asset type; the cast yields null if the reader produced some other
    // type.
    const auto document = std::dynamic_pointer_cast<LocalizationDocument>(Load());
    ASSERT_NE(document, nullptr);
    tables.Apply(document->Content());
    Select("pt-BR");
    EXPECT_EQ(tables.GetString("", "hello"), "Olá");

    // An empty table for "fr" is enough to be refused, because that locale is not listed.
    Pack(With("/stringTables/Strings/fr", Json::object()));
    try {
        Load();
        ADD_FAILURE() << "a malformed document loaded";
    } catch (const ContentError& error) {
        // The loader's message names the asset and its type and also carries the reader's own
        // reason, so both parts are checked.
        EXPECT_THAT(error.what(), HasSubstr("The data asset 'Localization' (LocalizationDocument) cannot be read"));
        EXPECT_THAT(error.what(), HasSubstr("holds the locale 'fr'"));
    }
    // Cut off in the middle, this text fails as JSON before its content can be checked, and must
    // come out as the same error type.
    Pack("{\"locales\": ");
    EXPECT_THROW(Load(), ContentError);
    // Neither failed load reached Apply, so the text from the first document is still served.
    EXPECT_EQ(tables.GetString("", "hello"), "Olá") << "the tables keep what they had";
}

}  // namespace
}  // namespace platform::testing
