/*
 * Holds the localization content with the selected locale and answers lookups from the selected
 * locale first, then from the fallback. The selection is an index into the locale list, so code
 * that replaces the list must find the index again, as Apply does. Content arrives whole through
 * Apply or piece by piece, in which case AddLocale must list a locale before AddEntry accepts its
 * texts. A missing string gives a warning and empty text, while a missing asset throws.
 */
#include "platform/localization/LocalizationTables.h"

#include <algorithm>

#include "platform/content/ContentSystem.h"
#include "platform/core/EngineServices.h"
#include "platform/localization/LocalizationError.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Returns a reference to one of its arguments, so both must outlive the result. The callers pass
// their own parameter and a member of content_.
const std::string& NameOr(const std::string& table, const std::string& defaultName) { return table.empty() ? defaultName : table; }

}  // namespace

void LocalizationTables::SetInitializer(std::function<void(LocalizationTables&)> initializer) {
    if (!initializer) {
        EngineLog::Error("Localization.SetInitializer: the initializer is empty; ignored");
        return;
    }
    // Refusing while initializing_ is set also keeps a running initializer from replacing the
    // function object it is executing in.
    if (initialized_ || initializing_) {
        EngineLog::Error("Localization.SetInitializer: the tables are initialized already; ignored");
        return;
    }
    initializer_ = std::move(initializer);
}

void LocalizationTables::Initialize() {
    // The initializer may set off a call back into here, for example by selecting a locale whose
    // listeners refresh their text. That inner call returns at once and sees the tables as filled
    // so far.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    if (initializer_) {
        try {
            // Nothing is rolled back on a throw: whatever the initializer changed before it stays.
            initializer_(*this);
        } catch (...) {
            EngineLog::Error("Localization: the initialization failed: " + DescribeError(std::current_exception()));
        }
    }
    initializing_ = false;
    // Set after a failure too, so a failed initializer is not tried again.
    initialized_ = true;
}

void LocalizationTables::Apply(LocalizationContent content) {
    content.Check();
    const LocaleIdentifier* selected = SelectedLocale();
    // SelectedLocale points into the list that is about to be replaced, so the code is copied
    // first.
    const std::optional<std::string> selectedCode = selected ? std::optional(selected->code) : std::nullopt;
    content_ = std::move(content);
    selected_.reset();
    // Finds the old code in the new list. With "de" selected at index 1 of en, de, a new list de,
    // fr moves the selection to index 0.
    for (size_t i = 0; selectedCode && i < content_.locales.size(); ++i) {
        if (content_.locales[i].code == *selectedCode) selected_ = i;
    }
    // Raised only when the selection is lost, and last, so that listeners see the new content. A
    // kept locale raises nothing, even when its index or texts differ.
    if (selectedCode && !selected_) selectedLocaleChanged_.Invoke();
}

void LocalizationTables::AddLocale(std::string code, std::string name) {
    if (code.empty()) {
        EngineLog::Error("Localization.AddLocale: a locale needs a code; ignored");
        return;
    }
    for (const LocaleIdentifier& locale : content_.locales) {
        if (locale.code == code) {
            EngineLog::Warning("Localization: the locale '" + code + "' is listed twice; the first stays");
            return;
        }
    }
    // Appending keeps selected_ right, but it may move the list and so invalidate pointers
    // obtained from SelectedLocale.
    content_.locales.push_back(LocaleIdentifier{std::move(code), std::move(name)});
}

void LocalizationTables::SelectLocale(std::optional<size_t> index) {
    // An index without a value passes this check and clears the selection.
    if (index && *index >= content_.locales.size()) {
        EngineLog::Error("Localization: there is no locale at index " + std::to_string(*index));
        return;
    }
    const bool changed = index != selected_;
    // Stored before the event is raised, because listeners read the selection back from here.
    selected_ = index;
    if (changed) selectedLocaleChanged_.Invoke();
}

void LocalizationTables::AddEntry(const std::string& table, const std::string& localeCode, const std::string& key, std::string text) {
    const std::string& name = NameOr(table, content_.defaultStringTable);
    const bool listed = std::any_of(content_.locales.begin(), content_.locales.end(),
                                    [&](const LocaleIdentifier& locale) { return locale.code == localeCode; });
    if (!listed || key.empty()) {
        EngineLog::Error("Localization.AddEntry: the entry " + Quoted(key) + " of " + Quoted(localeCode) + " in the string table " +
                         Quoted(name) + " needs a listed locale and a key; ignored");
        return;
    }
    // The table and its locale are created on demand; an existing text under the key is replaced.
    content_.stringTables[name][localeCode].insert_or_assign(key, std::move(text));
}

std::string LocalizationTables::GetString(const std::string& table, const std::string& key) const {
    const std::string& name = NameOr(table, content_.defaultStringTable);
    const auto found = content_.stringTables.find(name);
    if (found == content_.stringTables.end()) {
        EngineLog::Warning("Localization: there is no string table " + Quoted(name) + " for the entry " + Quoted(key));
        return "";
    }
    if (const std::string* text = Find(found->second, key)) return *text;
    EngineLog::Warning("Localization: the string table " + Quoted(name) + " has no entry " + Quoted(key) + " for " + LocalesLookedIn());
    return "";
}

std::shared_ptr<Asset> LocalizationTables::LoadAsset(const std::string& table, const std::string& key, const AssetType& type) const {
    const std::string& name = NameOr(table, content_.defaultAssetTable);
    const auto found = content_.assetTables.find(name);
    if (found == content_.assetTables.end()) throw LocalizationError("There is no asset table " + Quoted(name));
    const std::string* address = Find(found->second, key);
    if (!address) throw LocalizationError("The asset table " + Quoted(name) + " has no entry " + Quoted(key) + " for " + LocalesLookedIn());
    // The engine is asked for after the lookup, so a missing table or entry is reported even when
    // no engine runs.
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) throw LocalizationError("No engine runs to load the asset " + Quoted(*address));
    return engine->Content().LoadAssetNow(*address, type);
}

const std::string* LocalizationTables::Find(const LocalizedTable& table, const std::string& key) const {
    const LocaleIdentifier* selected = SelectedLocale();
    // With "de" selected and "en" as fallback, a key missing from "de" is looked for in "en". An
    // entry with empty text counts as found and does not fall through. The returned pointer leads
    // into the table, so it must be used before the table changes.
    for (const std::string* code : {selected ? &selected->code : nullptr, &content_.fallbackLocale}) {
        if (!code || code->empty()) continue;
        const auto entries = table.find(*code);
        if (entries == table.end()) continue;
        if (const auto entry = entries->second.find(key); entry != entries->second.end()) return &entry->second;
    }
    return nullptr;
}

std::string LocalizationTables::LocalesLookedIn() const {
    const LocaleIdentifier* selected = SelectedLocale();
    const std::string locale = selected ? "the locale " + Quoted(selected->code) : std::string("no selected locale");
    const std::string& fallback = content_.fallbackLocale;
    return locale + (fallback.empty() ? " (no fallback locale)" : " and the fallback locale " + Quoted(fallback));
}

}  // namespace platform
