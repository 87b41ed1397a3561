/*
 * Keeps one process-wide list of enabled tags and searches it by tag text. Enabling and disabling
 * edit the list, and both first drop entries whose component is gone; the searches just read it
 * and skip such entries. The list stores handles, not text, so a tag changed after enabling is
 * found under its new value at once. SetTag and the checked CreateTag accept only text that the
 * tag manager lists.
 */
#include "gamesframework/scenedata/TBTag.h"

#include <algorithm>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

std::vector<platform::Ref<TBTag>>& TaggedObjs() {
    // Created on first use, so no static initialization order matters.
    static std::vector<platform::Ref<TBTag>> taggedObjs;
    return taggedObjs;
}

// A copy, so the logger outlives the container that injected it.
std::optional<logger::TbLogger>& SharedLogger() {
    static std::optional<logger::TbLogger> sharedLogger;
    return sharedLogger;
}

void ForgetGoneTags() {
    std::erase_if(TaggedObjs(), [](const platform::Ref<TBTag>& tag) { return !tag; });
}

}  // namespace

void TBTag::Construct(logger::TbLogger& injectedLogger) { SharedLogger() = injectedLogger; }

void TBTag::OnEnable() {
    ForgetGoneTags();
    auto& list = TaggedObjs();
    // One entry per component keeps a search from returning its object twice for the same tag. A
    // tag that is disabled and enabled again moves to the end: A, B becomes B, A.
    if (std::find(list.begin(), list.end(), platform::Ref<TBTag>(this)) == list.end()) list.emplace_back(this);
}

void TBTag::OnDisable() {
    ForgetGoneTags();
    std::erase(TaggedObjs(), platform::Ref<TBTag>(this));
}

void TBTag::Reset() { tagTB = GetGameObject().Tag(); }

void TBTag::SetTag(const std::string& value) {
    if (!IsListed(tagManager.get(), value)) {
        // The shared logger is empty until some TBTag has been constructed with one; null then
        // makes LogTagError use the engine log.
        LogTagError(SharedLogger() ? &*SharedLogger() : nullptr, value);
        return;
    }
    tagTB = value;
}

std::vector<platform::GameObject*> TBTag::FindGameObjectsWithTBTag(std::string_view searchedTag) {
    std::vector<platform::GameObject*> found;
    for (const platform::Ref<TBTag>& ref : TaggedObjs()) {
        if (TBTag* tag = ref.Get(); tag && tag->tagTB == searchedTag) found.push_back(&tag->GetGameObject());
    }
    return found;
}

platform::GameObject* TBTag::FindGameObjectWithTBTag(std::string_view searchedTag) {
    for (const platform::Ref<TBTag>& ref : TaggedObjs()) {
        if (TBTag* tag = ref.Get(); tag && tag->tagTB == searchedTag) return &tag->GetGameObject();
    }
    return nullptr;
}

TBTag& TBTag::CreateTag(platform::GameObject& obj, const TBTag& source) {
    TBTag& created = obj.AddComponent<TBTag>();
    created.tagManager = source.tagManager;
    created.tagTB = source.tagTB;
    return created;
}

bool TBTag::CreateTag(platform::GameObject& obj, const std::string& tag, std::shared_ptr<TBTagManager> tm,
                      const logger::TbLogger& tbLogger) {
    TBTag& created = obj.AddComponent<TBTag>();
    if (!IsListed(tm.get(), tag)) {
        LogTagError(&tbLogger, tag);
        return false;
    }
    created.tagManager = std::move(tm);
    created.tagTB = tag;
    return true;
}

// No manager means no valid tag, not even an empty one.
bool TBTag::IsListed(const TBTagManager* manager, const std::string& tag) { return manager && manager->Contains(tag); }

void TBTag::LogTagError(const logger::TbLogger* tbLogger, const std::string& tag) {
    const std::string message = "[TBTag] Tag error: invalid tag '" + tag + "' not found in Tag Manager! Ignoring";
    // Without an injected logger the line still goes somewhere.
    if (tbLogger) {
        tbLogger->LogError(message);
    } else {
        platform::EngineLog::Error(message);
    }
}

}  // namespace gamesframework
