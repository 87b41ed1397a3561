/*
 * Runs the components that show localized content inside a loaded scene and looks at what they
 * display and log. Text fields and images ask the provider for the language with fallback; with no
 * resolver registered they log a warning and go on with the current language, "pt" here.
 * TextLocalization instead carries its own language in its LocalizedText. An image goes one step
 * further and turns the language code into an index into its sprites, keeping its default sprite
 * whenever that fails. LanguageStringInfo, which does this mapping, is also tested without a
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/localization/LanguageStringInfo.h"
#include "gamesframework/localization/LocalizableImage.h"
#include "gamesframework/localization/LocalizeTextField.h"
#include "gamesframework/localization/LocalizedText.h"
#include "gamesframework/localization/TextLocalization.h"
#include "localization/LocalizationSceneTest.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gamesframework::testing {
namespace {

using logger::Level;

// Compared as whole strings, so this text and the component's message have to agree letter for
// letter.
const std::string kFieldWarning = std::string("[LocalizedTextField] error getting langauge with fallback: ") + kNoResolver;
const std::string kImageWarning = std::string("[LocalizableImage] error getting language with fallback: ") + kNoResolver;

// Registers itself with the provider when created, as a world controller does, answering "en".
class EnglishOnlyWorld : public platform::Component, public ISupportedLanguagesResolver {
public:
    // Has to run before Awake, which uses provider_ without a check.
    void Construct(LocationProvider& provider) { provider_ = &provider; }
    void Awake() override { provider_->RegisterSupportedLocation(*this); }
    std::string FilterSupportedLanguage(const std::string&) override { return "en"; }

private:
    platform::Ref<LocationProvider> provider_;
};

class LocalizedComponents : public LocalizationSceneTest {
protected:
    // A LocalizeTextField over one new text element per key (an empty key: a record without element).
    void AddTextFields(platform::SceneBuilder& builder, const std::vector<std::string>& keys) {
        auto& fields = builder.CreateObject("Fields").AddComponent<LocalizeTextField>();
        for (const std::string& key : keys) {
            // Stays null for an empty key, so the record is still added and keeps its place in the
            // numbering, but has no element to write to.
            platform::Text* text = nullptr;
            if (!key.empty()) {
                text = &builder.CreateObject("Text " + key).AddComponent<platform::Text>();
                // A value no table contains, so a field the component never wrote to is
                // recognisable.
                text->text = "unset";
                // Only real elements are collected. For the keys "nope", "", "bye" there are three
                // records but two texts, so positions here and record numbers can differ.
                texts.emplace_back(text);
            }
            fields._localizationFields.push_back({text, key});
        }
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> values;
        for (const auto& text : texts) values.push_back(text->text);
        return values;
    }

    std::vector<platform::Ref<platform::Text>> texts;
};

TEST_F(LocalizedComponents, TextFieldsWithoutAResolverWarnPerRecordAndUseTheCurrentLanguage) {
    Load([this](platform::SceneBuilder& builder) { AddTextFields(builder, {"hello", "bye", "hello"}); });

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Olá", "Tchau", "Olá"}));
    // The language is asked for once per record, so one component with three records gives three
    // warnings.
    EXPECT_EQ(Messages(Level::Warning), (std::vector<std::string>(3, kFieldWarning)));
}

TEST_F(LocalizedComponents, TextFieldsUseTheResolversLanguage) {
    Load([this](platform::SceneBuilder& builder) {
        // The config still says "pt"; the English texts below can therefore only come from this
        // resolver's answer.
        builder.CreateObject("World").AddComponent<EnglishOnlyWorld>();
        AddTextFields(builder, {"hello", "bye"});
    });

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Hello", "Bye"}));
    EXPECT_TRUE(recording.destination->Entries().empty());
}

TEST_F(LocalizedComponents, AMissingKeyShowsTheNotFoundTextAndARecordWithoutElementIsSkipped) {
    Load([this](platform::SceneBuilder& builder) { AddTextFields(builder, {"nope", "", "bye"}); });

    EXPECT_EQ(Texts(), (std::vector<std::string>{"Localization entry: nope Not Found", "Tchau"}));
    const std::vector<std::string> errors = Messages(Level::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[Test] Localization entry: nope error - the table of the language \"pt\" has no such key");
    // Records are numbered from 0, so the one with the empty key, second of three, is field 1.
    EXPECT_NE(errors[1].find("field 1"), std::string::npos) << errors[1];
}

TEST_F(LocalizedComponents, TextLocalizationUsesItsOwnLanguageWhenCreated) {
    platform::Ref<platform::Text> text;
    // The recipe runs while Load is still working, so the reference to the local is valid and
    // `text` is set by the time Load returns.
    Load([&text](platform::SceneBuilder& builder) {
        platform::GameObject& object = builder.CreateObject("Title");
        text = &object.AddComponent<platform::Text>();
        object.AddComponent<TextLocalization>()._key = LocalizedText("hello", "en");
        builder.CreateObject("No text").AddComponent<TextLocalization>()._key = LocalizedText("hello", "pt");
    });

    EXPECT_EQ(text->text, "Hello") << "the game's language is pt";
    // This message is looked up in the engine log, not among the entries of the recording logger
    // that Messages() reads.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[TextLocalization] The object 'No text' has no Text"));
}

TEST_F(LocalizedComponents, LocalizedTextWithoutAProviderIsEmpty) {
    Load();
    const LocalizedText text("bye", "en");
    EXPECT_EQ(text.Key(), "bye");
    // A null provider is an accepted argument: the result is an empty string, not the not-found
    // text.
    EXPECT_EQ(text.GetValue(nullptr), "");
    EXPECT_EQ(text.GetValue(&Provider()), "Bye");
}

class LocalizedImage : public LocalizationSceneTest {
protected:
    LocalizedImage() { ResetInfo(); }

    // The position in languageStrings selects the sprite: en is 0, pt is 1, es is 2. The tests use
    // at most two sprites, so es never has one.
    void ResetInfo() {
        info = std::make_shared<LanguageStringInfo>();
        info->languageStrings = {{"English", "en"}, {"Português", "pt"}, {"Español", "es"}};
        info->languagesAvailable = {"en", "pt", "es"};
    }

    // Starts an image named Flag with the default sprite and the given localized sprites.
    platform::Image& Start(std::vector<std::shared_ptr<platform::Sprite>> sprites) {
        platform::Ref<LocalizableImage> image;
        // Capturing by reference works because the recipe is run during Load, before `sprites` and
        // `image` go out of scope. Moving the sprites out is fine for the same reason: each Start
        // builds its image once.
        Load([&](platform::SceneBuilder& builder) {
            LocalizableImage& created = builder.CreateObject("Flag").AddComponent<LocalizableImage>();
            created.sprite = defaultSprite;
            created.languageStringInfo = info;
            created.localizedSprites = std::move(sprites);
            image = &created;
        });
        return *image;
    }

    std::shared_ptr<LanguageStringInfo> info;
    std::shared_ptr<platform::Sprite> defaultSprite = std::make_shared<platform::Sprite>("default");
    std::shared_ptr<platform::Sprite> english = std::make_shared<platform::Sprite>("english");
    std::shared_ptr<platform::Sprite> portuguese = std::make_shared<platform::Sprite>("portuguese");
};

TEST_F(LocalizedImage, ShowsTheSpriteOfTheCurrentLanguage) {
    // "pt" has index 1, which picks the second sprite.
    EXPECT_EQ(Start({english, portuguese}).sprite, portuguese);
    EXPECT_EQ(Messages(Level::Warning), (std::vector<std::string>{kImageWarning}));
    EXPECT_TRUE(Messages(Level::Error).empty());
}

TEST_F(LocalizedImage, FailuresKeepTheDefaultSprite) {
    struct Case {
        const char* what;
        std::function<void(std::shared_ptr<LanguageStringInfo>&)> setUp;
        std::vector<std::shared_ptr<platform::Sprite>> sprites;
        Level level;
        std::string message;
    };
    // Messages about one image carry its object name, so this has to match the name given to
    // CreateObject in Start.
    const std::string name = "[LocalizableImage] Image Flag: ";
    // With "pt" at index 1, {english, nullptr} has a slot that is empty and gives a warning, while
    // {english} has no slot 1 and gives an error. Cutting languageStrings down to its first
    // element leaves only "en", so the code is not found at all, and that is reported with the
    // same message as an index past the end.
    const std::vector<Case> cases = {
        {"no info",
         [](std::shared_ptr<LanguageStringInfo>& info) { info = nullptr; },
         {english, portuguese},
         Level::Error,
         name + "languageStringInfo is invalid"},
        {"no available languages",
         [](std::shared_ptr<LanguageStringInfo>& info) { info->languagesAvailable.clear(); },
         {english, portuguese},
         Level::Error,
         name + "languageStringInfo is empty"},
        {"empty sprite", {}, {english, nullptr}, Level::Warning, name + "no reference for locale pt, keeping default sprite"},
        {"index past the sprites", {}, {english}, Level::Error, name + "invalid index for language code pt, keeping default sprite"},
        {"language not listed",
         [](std::shared_ptr<LanguageStringInfo>& info) { info->languageStrings.resize(1); },
         {english, portuguese},
         Level::Error,
         name + "invalid index for language code pt, keeping default sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives for the whole test, so without clearing it a message from an earlier
        // case could satisfy a later one.
        recording.destination->Clear();
        // setUp changes or replaces the shared info, so each case needs a fresh one.
        ResetInfo();
        // Cases written with {} hold an empty std::function, and calling that would throw.
        if (c.setUp) c.setUp(info);

        EXPECT_EQ(Start(c.sprites).sprite, defaultSprite);
        EXPECT_TRUE(recording.destination->LoggedExactly(c.level, c.message));
        // The language warning is expected even when the info is null, so the component must ask
        // for the language in that case too.
        EXPECT_TRUE(recording.destination->LoggedExactly(Level::Warning, kImageWarning));
    }
}

TEST(LocalizationAssets, LanguageStringInfoFindsCodesAndClampsIndices) {
    LanguageStringInfo info;
    // With an empty list there is no index to clamp to, hence no value instead of an edge element.
    EXPECT_EQ(info.GetCodeByIndex(0), std::nullopt);
    EXPECT_EQ(info.GetIndexByCode("en"), -1);

    info.languageStrings = {{"English", "en"}, {"Português", "pt"}, {"Português do Brasil", "pt-BR"}};
    // Out-of-range indices go to the nearest end: -5 becomes 0 and 99 becomes 2.
    EXPECT_EQ(info.GetCodeByIndex(-5), "en");
    EXPECT_EQ(info.GetCodeByIndex(1), "pt");
    EXPECT_EQ(info.GetCodeByIndex(99), "pt-BR");
    // Codes are compared whole and with case: "pt-BR" does not stop at the "pt" before it, and
    // "PT" is not found.
    EXPECT_EQ(info.GetIndexByCode("pt-BR"), 2);
    EXPECT_EQ(info.GetIndexByCode("PT"), -1);
    EXPECT_EQ(info.languageStrings[1].ToString(), "[Português: pt]");

    info.languagesAvailable = {"en"};
    std::vector<std::string> copy = info.LanguagesAvailable();
    copy.push_back("pt");
    EXPECT_EQ(info.languagesAvailable.size(), 1u);
}

}  // namespace
}  // namespace gamesframework::testing
