/*
 * Pins down the lookup tables of Language and Region, which find an element by name or by number.
 * The two differ in how they treat an unknown value: Language answers with English, while Region
 * throws a RegionNotSupportedException that quotes the value. Names are matched exactly, and
 * equality looks at the number alone, even between the two types.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gamesframework/localization/Language.h"
#include "gamesframework/localization/Region.h"
#include "gamesframework/localization/RegionNotSupportedException.h"

namespace gamesframework {
namespace {

TEST(LocalizationEnums, LanguagesAreListedInValueOrderWithTheirNamesAndCultures) {
    struct Row {
        const char* name;
        const char* culture;
    };
    const Row rows[] = {{"en", "en-US"}, {"pt", "pt-BR"}, {"es", "es"}, {"fr", "fr"},
                        {"de", "de"},    {"zh", "zh"},    {"ja", "ja"}, {"af", "af"}};
    // The loop below indexes Elements() by row, so a different size has to stop the test here.
    ASSERT_EQ(Language::Elements().size(), std::size(rows));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Language& language = Language::Elements()[static_cast<size_t>(i)];
        // Position in the list, Value and Identifier are the same number, so inserting a language
        // in the middle would shift the numbers of those after it.
        EXPECT_EQ(language.Value(), i);
        EXPECT_EQ(language.Identifier(), i);
        EXPECT_EQ(language.ToString(), rows[i].name);
        EXPECT_EQ(language.Culture(), rows[i].culture);
        EXPECT_EQ(Language::FromString(rows[i].name), language);
        EXPECT_EQ(Language::FromInt(i).ToString(), rows[i].name);
    }
    EXPECT_EQ(static_cast<int>(Language::LanguageEnum::Afrikaans), Language::Afrikaans.ToInt());
}

TEST(LocalizationEnums, NamesOutsideTheLanguageTableGiveEnglish) {
    // Case, surrounding spaces and culture names all count as differences: "pt-BR" is the culture
    // of "pt" but not its name, so it gives English too.
    for (const char* name : {"EN", "Pt", "pt-BR", "en-US", "", " en", "english"}) {
        EXPECT_EQ(Language::FromString(name), Language::English) << "name '" << name << "'";
    }
    // These two show that the lookup does find other languages and does not simply answer English
    // each time.
    EXPECT_EQ(Language::FromString("ja"), Language::Japanese);
    EXPECT_NE(Language::FromString("pt"), Language::English);
}

TEST(LocalizationEnums, NumbersOutsideTheLanguageTableGiveEnglish) {
    EXPECT_EQ(Language::FromInt(6), Language::Japanese);
    EXPECT_EQ(Language::FromInt(7), Language::Afrikaans);
    // The last valid number is 7, so 8 is the first one past the end and -1 the first one below
    // the start.
    for (int value : {8, 100, INT_MAX, -1, INT_MIN}) {
        EXPECT_EQ(Language::FromInt(value).ToString(), "en") << "value " << value;
    }
}

TEST(LocalizationEnums, EqualityComparesValuesOnly) {
    // English and Brazil both have the value 0, Portuguese and UnitedStates both 1. Comparing a
    // language with a region therefore compiles and can be true.
    EXPECT_TRUE(Language::English == Region::Brazil);
    EXPECT_TRUE(Language::Portuguese == Region::UnitedStates);
    EXPECT_TRUE(Language::Portuguese != Language::Spanish);
}

TEST(LocalizationEnums, RegionsAreFoundByExactNameOrNumber) {
    ASSERT_EQ(Region::Elements().size(), 2u);
    EXPECT_EQ(Region::FromString("BR").ToString(), "BR");
    EXPECT_EQ(Region::FromString("US").Value(), 1);
    EXPECT_EQ(Region::FromInt(0).ToString(), "BR");
    EXPECT_EQ(Region::FromInt(1).ToString(), "US");
    EXPECT_EQ(static_cast<int>(Region::RegionEnum::UnitedStates), Region::UnitedStates.ToInt());
}

TEST(LocalizationEnums, RegionsOutsideTheTableThrowNamingTheRegion) {
    // Runs the call and returns the exception's text. Other exception types are not caught here
    // and would fail the test.
    const auto messageOf = [](auto call) -> std::string {
        try {
            call();
        } catch (const RegionNotSupportedException& error) {
            return error.what();
        }
        // Differs from the expected messages, so a call that wrongly succeeds shows up as a
        // mismatch.
        return "no exception";
    };
    for (const char* name : {"AR", "br", "", "BRA"}) {
        EXPECT_EQ(messageOf([name] { Region::FromString(name); }), "Error - the region \"" + std::string(name) + "\" is not supported.");
    }
    // A number is reported in the same sentence as a name, written in decimal.
    for (int value : {2, 99, -1}) {
        EXPECT_EQ(messageOf([value] { Region::FromInt(value); }), "Error - the region \"" + std::to_string(value) + "\" is not supported.");
    }
}

}  // namespace
}  // namespace gamesframework
