/*
 * Checks that a label shows the text of its localized entry and rewrites it when the entry or the
 * selected locale changes, but not while the component or its object is switched off. The fixture
 * leaves the content to an initializer, so the tables fill only once a localizer needs them. Tests
 * then drive the locale through Select and read the Text beside the localizer.
 */
#include <gtest/gtest.h>

#include "localization/LocalizationTest.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// A text object with its localizer, pointed at the default table's "hello".
class LocalizeStringEventTest : public LocalizationTest {
protected:
    LocalizeStringEventTest() {
        tables.SetInitializer([](LocalizationTables& initialized) { initialized.Apply(SampleContent()); });
        label.AddComponent<Text>();
    }

    LocalizeStringEvent& Localize(const std::string& entry) {
        auto& localizer = label.AddComponent<LocalizeStringEvent>();
        localizer.SetEntry(entry);
        return localizer;
    }
    std::string Shown() { return label.GetComponent<Text>()->text; }

    GameObject& label = GameObject::Create("label");
};

TEST_F(LocalizeStringEventTest, WritesTheTextWhenEnabledAndOnEveryLocaleChange) {
    LocalizeStringEvent& localizer = Localize("hello");
    EXPECT_TRUE(tables.IsInitialized()) << "the tables are initialized before the first lookup";
    EXPECT_EQ(Shown(), "Hello");
    Select("pt-BR");
    EXPECT_EQ(Shown(), "Olá");
    // "play" exists only in pt-BR, so the switch to English below must clear the label and not
    // leave "Jogar" standing.
    localizer.SetStringReference({"Menu", "play"});
    EXPECT_EQ(Shown(), "Jogar");
    Select("en");
    EXPECT_EQ(Shown(), "") << "no English entry in Menu";
}

TEST_F(LocalizeStringEventTest, StopsListeningWhileDisabledAndCatchesUpWhenEnabled) {
    LocalizeStringEvent& localizer = Localize("hello");
    localizer.SetEnabled(false);
    Select("pt-BR");
    // Neither the locale change nor the new entry is written while disabled; enabling applies both
    // at once.
    localizer.SetEntry("bye");
    EXPECT_EQ(Shown(), "Hello");
    localizer.SetEnabled(true);
    EXPECT_EQ(Shown(), "Bye") << "pt-BR has no 'bye': the fallback's";
    localizer.SetEntry("hello");
    EXPECT_EQ(Shown(), "Olá");

    label.SetActive(false);
    Select("en");
    EXPECT_EQ(Shown(), "Olá");
    label.SetActive(true);
    EXPECT_EQ(Shown(), "Hello");
}

TEST_F(LocalizeStringEventTest, AnObjectWithoutTextGetsAWarning) {
    GameObject& bare = GameObject::Create("bare");
    bare.AddComponent<LocalizeStringEvent>().SetEntry("hello");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LocalizeStringEvent on 'bare': there is no Text to write the entry 'hello' into"));

    // Once destroyed, the locale's listener goes quiet.
    Object::Destroy(&bare);
    // Destroy takes effect at the end of a frame, so one has to run before the locale changes.
    Step();
    Select("pt-BR");
    // The one warning is from SetEntry. A listener that outlived its object would have added a
    // second.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace platform::testing
