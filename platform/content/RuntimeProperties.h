#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class ApplicationFolders;

// The values behind "{Name}" placeholders in load paths. "{StreamingAssets}" is built in; the others
// are registered getters, each called once and its value kept until the cache is cleared.
class RuntimeProperties {
public:
    static constexpr std::string_view kStreamingAssets = "StreamingAssets";

    explicit RuntimeProperties(const ApplicationFolders& folders) : folders_(folders) {}

    // Refuses, with a log line, an empty name, one with braces, the built-in name, or an empty getter.
    void Set(std::string name, std::function<std::string()> value);
    void ClearCache() { cache_.clear(); }

    // The text with every "{Name}" replaced; a "{" without a closing "}" stays as it is. Throws
    // ContentError for a property that is not set or whose getter throws.
    std::string Evaluate(std::string_view text);

private:
    std::string Value(std::string_view name, std::string_view text);

    const ApplicationFolders& folders_;
    std::map<std::string, std::function<std::string()>, std::less<>> getters_;
    std::map<std::string, std::string, std::less<>> cache_;
};

}  // namespace platform
