/*
 * Checks LocalizationData, a table with one text column per language, along both ways of filling
 * it: parsing a JSON document and adding languages and entries by hand. Parsing either gives a
 * complete object or throws a JsonError that points at the faulty element. By hand the languages
 * must come first, because their number decides how many texts an entry has to bring. A wrong
 * entry is logged and dropped without an exception, so those tests compare the stored keys as well
 * as the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesframework/localization/LocalizationData.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"
#include "support/RecordingLogger.h"

namespace gamesframework {
namespace {

using platform::Json;

// Reduces the entries to their keys in stored order, so that one vector comparison covers count,
// order and the absence of refused entries.
std::vector<std::string> KeysOf(const LocalizationData& data) {
    std::vector<std::string> keys;
    for (const LocalizationEntry& entry : data.Data()) keys.push_back(entry.Key());
    return keys;
}

TEST(LocalizationData, ReadsLanguagesAndEntriesInOrder) {
    const auto data = LocalizationData::FromJson(platform::ParseJson(R"({
        "supportedLanguages": ["en", "pt"],
        "data": [{"key": "hello", "value": ["Hello", "Olá"]}, {"key": "short", "value": ["Only one"]}]})"));

    EXPECT_EQ(data->SupportedLanguages(), (std::vector<std::string>{"en", "pt"}));
    EXPECT_EQ(KeysOf(*data), (std::vector<std::string>{"hello", "short"}));
    EXPECT_EQ(data->Data()[0].Value(), (std::vector<std::string>{"Hello", "Olá"}));
    EXPECT_EQ(data->Data()[1].Value().size(), 1u) << "an entry with too few texts is kept for the provider to report";
    // The JSON above names no path, so this is the value the object holds by default.
    EXPECT_EQ(data->LocalizationCollectionPath(), "LocalizationCollectionPath");
}

TEST(LocalizationData, MalformedJsonIsRefusedNamingTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each input has a single fault, so the expected fragment does not depend on the order in
    // which the parser checks. Indices in the messages count from 0: the entry "b" is the second
    // one and is reported as data[1].
    for (const Case& c : {
             Case{R"([])", "not a JSON object"},
             Case{R"({"data": []})", "missing key 'supportedLanguages'"},
             Case{R"({"supportedLanguages": "en", "data": []})", "key 'supportedLanguages' is not an array"},
             Case{R"({"supportedLanguages": ["en", 1], "data": []})", "supportedLanguages[1] is not a string"},
             Case{R"({"supportedLanguages": ["en"]})", "missing key 'data'"},
             Case{R"({"supportedLanguages": ["en"], "data": {}})", "key 'data' is not an array"},
             Case{R"({"supportedLanguages": ["en"], "data": [7]})", "data[0] is not an object"},
             Case{R"({"supportedLanguages": ["en"], "data": [{"value": ["a"]}]})", "data[0]: missing key 'key'"},
             Case{R"({"supportedLanguages": ["en"], "data": [{"key": 3, "value": ["a"]}]})", "data[0]: key 'key' is not a string"},
             Case{R"({"supportedLanguages": ["en"], "data": [{"key": "a", "value": ["a"]}, {"key": "b"}]})",
                  "data[1]: missing key 'value'"},
             Case{R"({"supportedLanguages": ["en"], "data": [{"key": "a", "value": [null]}]})", "data[0]: value[0] is not a string"},
         }) {
        try {
            LocalizationData::FromJson(platform::ParseJson(c.json));
            // Reached only if parsing did not throw. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const platform::JsonError& error) {
            const std::string message = error.what();
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // check.
            EXPECT_EQ(message.rfind("LocalizationData: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << "'" << message << "' for " << c.json;
        }
    }
}

TEST(LocalizationData, AddEntryTakesOnlyOneTextPerLanguage) {
    platform::testing::RecordingLogger recording;
    LocalizationData data;
    data.Initialize(recording.logger);
    data.AddLanguages({"en", "pt"});
    data.AddEntry("hello", {"Hello", "Olá"});

    // One text and three texts for two languages: the count must be equal, so both a shortage and
    // a surplus are refused.
    data.AddEntry("one", {"One"});
    data.AddEntry("three", {"a", "b", "c"});

    EXPECT_EQ(KeysOf(data), (std::vector<std::string>{"hello"}));
    ASSERT_EQ(recording.destination->Entries().size(), 2u);
    for (const auto& entry : recording.destination->Entries()) {
        EXPECT_EQ(entry.level, logger::Level::Error);
        EXPECT_EQ(entry.msg, "Trying to add wrong entry.");
    }
}

TEST(LocalizationData, AWrongEntryBeforeALoggerIsHandedOverGoesToTheEngineLog) {
    platform::LogCapture log;
    LocalizationData data;
    // One text against zero languages is already a mismatch, and no Initialize call has given the
    // data a logger of its own.
    data.AddEntry("hello", {"Hello"});  // no languages yet
    EXPECT_TRUE(data.Data().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Trying to add wrong entry."));
}

TEST(LocalizationData, AddLanguagesReplacesTheColumnsAndDropsTheEntries) {
    LocalizationData data;
    data.AddLanguages({"en"});
    data.AddEntry("hello", {"Hello"});
    // The stored "hello" has one text and would not fit two columns, which is why the entries go
    // together with the old languages.
    data.AddLanguages({"pt", "es"});
    EXPECT_EQ(data.SupportedLanguages(), (std::vector<std::string>{"pt", "es"}));
    EXPECT_TRUE(data.Data().empty());
    // Two texts are accepted only because the column count is now 2; under the first language list
    // this call would have been refused.
    data.AddEntry("hello", {"Olá", "Hola"});
    EXPECT_EQ(KeysOf(data), (std::vector<std::string>{"hello"}));
}

}  // namespace
}  // namespace gamesframework
