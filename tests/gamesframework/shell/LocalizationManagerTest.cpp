#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gamesframework/LocalizationInstaller.h"
#include "gamesframework/LocalizationManager.h"
#include "support/EngineTest.h"

namespace gamesframework::testing {
namespace {

class ShellLocalizationTest : public platform::testing::EngineTest {
protected:
    ShellLocalizationTest() {
        tables().AddLocale("en", "English");
        tables().AddLocale("pt-BR", "Portuguese (Brazil)");
        tables().AddLocale("pt", "Portuguese");
        engine().ApplicationContainer().Install<LocalizationInstaller>();
    }

    platform::LocalizationTables& tables() { return engine().Localization(); }
    ILocalizationManager& manager() { return engine().ApplicationContainer().Resolve<ILocalizationManager>(); }
    std::string Selected() {
        const platform::LocaleIdentifier* locale = tables().SelectedLocale();
        return locale ? locale->code : "none";
    }
};

TEST_F(ShellLocalizationTest, ACodeSelectsTheLocaleWithExactlyThatCodeOrNone) {
    struct Case {
        const char* code;
        const char* selected;
    };
    for (const Case& c : {Case{"pt-BR", "pt-BR"}, Case{"pt", "pt"}, Case{"en", "en"}, Case{"p", "none"}, Case{"PT-BR", "none"},
                          Case{"pt-BR ", "none"}, Case{"", "none"}, Case{"de", "none"}}) {
        tables().SelectLocale(0);
        manager().SelectLocale(std::string(c.code));
        EXPECT_EQ(Selected(), c.selected) << "code '" << c.code << "'";
    }
}

TEST_F(ShellLocalizationTest, AnIndexSelectsByPositionAndOutsideTheListThrowsAndKeepsTheSelection) {
    manager().SelectLocale(1);
    EXPECT_EQ(Selected(), "pt-BR");
    for (int index : {-1, 3, 100}) {
        EXPECT_THROW(manager().SelectLocale(index), std::out_of_range) << "index " << index;
        EXPECT_EQ(Selected(), "pt-BR");
    }
}

TEST_F(ShellLocalizationTest, TheLocaleListIsTakenOnceAndKept) {
    const std::vector<Locale> first = manager().GetAvailableLocales();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].Code, "pt-BR");
    EXPECT_EQ(first[1].Name, "Portuguese (Brazil)");

    tables().AddLocale("fr", "French");
    const std::vector<Locale> later = manager().GetAvailableLocales();
    ASSERT_EQ(later.size(), 3u) << "later calls return the kept list";
    EXPECT_EQ(later[2].Code, "pt");
}

}  // namespace
}  // namespace gamesframework::testing
