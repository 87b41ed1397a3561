/*
 * Expands placeholders in load paths from registered getters. Evaluate scans the text once and
 * asks Value for each name, which tries the built-in folder, then the cache, then the getter. Set
 * and Value share the cache, so replacing a getter also drops its cached value.
 */
#include "platform/content/RuntimeProperties.h"

#include "platform/content/ContentError.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

void RuntimeProperties::Set(std::string name, std::function<std::string()> value) {
    // A brace in a name could not be matched, since Evaluate ends a name at the first closing
    // brace.
    if (name.empty() || name.find_first_of("{}") != std::string::npos) {
        EngineLog::Error("ContentSystem.SetRuntimeProperty: the name '" + name + "' is empty or holds a brace; ignored");
        return;
    }
    if (name == kStreamingAssets) {
        EngineLog::Error("ContentSystem.SetRuntimeProperty: '" + name + "' is built in; ignored");
        return;
    }
    if (!value) {
        EngineLog::Error("ContentSystem.SetRuntimeProperty: the property '" + name + "' has no getter; ignored");
        return;
    }
    // Without this, Value would keep returning the old getter's result.
    cache_.erase(name);
    getters_.insert_or_assign(std::move(name), std::move(value));
}

// With A set to "p", "x/{A}/y" becomes "x/p/y". Inserted values are not scanned again, so braces
// inside them stay as text.
std::string RuntimeProperties::Evaluate(std::string_view text) {
    std::string out;
    size_t done = 0;
    while (done < text.size()) {
        const size_t open = text.find('{', done);
        // A missing "{" is passed on as npos, because npos + 1 would wrap to 0 and search from the
        // start.
        const size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out += text.substr(done, open - done);
        out += Value(text.substr(open + 1, close - open - 1), text);
        done = close + 1;
    }
    if (done < text.size()) out += text.substr(done);
    return out;
}

std::string RuntimeProperties::Value(std::string_view name, std::string_view text) {
    if (name == kStreamingAssets) return folders_.StreamingAssetsPath();
    if (const auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    const auto getter = getters_.find(name);
    if (getter == getters_.end()) {
        throw ContentError("The path '" + std::string(text) + "' names the run-time property '" + std::string(name) +
                           "', which is not set");
    }
    std::string value;
    try {
        value = getter->second();
    } catch (...) {
        throw ContentError("The run-time property '" + std::string(name) + "' failed: " + DescribeError(std::current_exception()));
    }
    // Stored only after the getter returned, so one that threw is called again next time.
    cache_.emplace(std::string(name), value);
    return value;
}

}  // namespace platform
