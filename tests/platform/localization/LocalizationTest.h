#pragma once

#include <string>

#include "content/ContentTest.h"
#include "platform/assets/TextAsset.h"
#include "platform/localization/LocalizationContent.h"
#include "platform/localization/LocalizationTables.h"

namespace platform::testing {

// The engine's tables over sample content: English (the fallback) and Brazilian Portuguese; a
// default string table and a "Menu" table; a default asset table of texts in an embedded bundle.
class LocalizationTest : public ContentTest {
protected:
    static LocalizationContent SampleContent() {
        LocalizationContent sample;
        sample.locales = {{"en", "English"}, {"pt-BR", "Portuguese (Brazil)"}};
        sample.fallbackLocale = "en";
        sample.stringTables["Strings"] = {{"en", {{"hello", "Hello"}, {"bye", "Bye"}}}, {"pt-BR", {{"hello", "Olá"}}}};
        sample.stringTables["Menu"] = {{"pt-BR", {{"play", "Jogar"}}}};
        sample.assetTables["Assets"] = {{"en", {{"voice", "voices/hello_en"}, {"bye", "voices/bye_en"}}},
                                        {"pt-BR", {{"voice", "voices/hello_pt"}, {"broken", "voices/nowhere"}}}};
        return sample;
    }

    // The embedded texts the sample's asset table names.
    void AddSampleAssets() {
        AddLocalBundle("voices", {{"hello_en.txt", "Hello!"}, {"hello_pt.txt", "Olá!"}, {"bye_en.txt", "Bye!"}});
        AddEntry("voices/hello_en", "text", "voices", "hello_en.txt");
        AddEntry("voices/hello_pt", "text", "voices", "hello_pt.txt");
        AddEntry("voices/bye_en", "text", "voices", "bye_en.txt");
        ApplyCatalog();
    }

    // Selects by code; an unknown code selects none.
    void Select(const std::string& code) {
        std::optional<size_t> index;
        for (size_t i = 0; i < tables.AvailableLocales().size(); ++i) {
            if (tables.AvailableLocales()[i].code == code) index = i;
        }
        tables.SelectLocale(index);
    }

    static std::string TextOf(const std::shared_ptr<Asset>& asset) {
        const auto text = std::dynamic_pointer_cast<TextAsset>(asset);
        return text ? text->Text() : "<no text asset>";
    }

    LocalizationTables& tables = engine().Localization();
};

}  // namespace platform::testing
