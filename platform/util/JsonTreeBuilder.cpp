#include "platform/util/JsonTreeBuilder.h"

#include <algorithm>

namespace platform {
namespace {

// Below this many keys a scan is cheaper than an index.
constexpr std::size_t kIndexedObjectSize = 16;

// nlohmann gives a token that ends a line column 0, so the position is recounted from the bytes read.
std::string Describe(std::string_view text, const Json::parse_error& e) {
    const std::string_view what(e.what());
    const size_t reasonStart = what.find(": ");
    const std::string_view reason = reasonStart == std::string_view::npos ? what : what.substr(reasonStart + 2);
    return JsonTreeBuilder::FaultAt(text, std::clamp<size_t>(e.byte, 1, text.size() + 1) - 1, reason);
}

}  // namespace

std::string JsonTreeBuilder::FaultAt(std::string_view text, size_t offset, std::string_view reason) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? before.size() + 1 : before.size() - lastBreak;
    return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(reason);
}

std::optional<Json> JsonTreeBuilder::Take() {
    if (failed_ || !open_.empty()) return std::nullopt;
    return std::move(root_);
}

Json JsonTreeBuilder::TakeFinishedPart() {
    const bool lastValueCut = open_.size() > 1 || (open_.size() == 1 && keyAwaitsValue_);
    if (lastValueCut && root_.is_object()) {
        // The member the last key named: the last one, or an earlier one that key repeats.
        Json::object_t& members = root_.get_ref<Json::object_t&>();
        const Json* cut = open_.front().slot;
        const auto named = std::find_if(members.begin(), members.end(), [cut](const auto& member) { return &member.second == cut; });
        if (named != members.end()) members.erase(named);
    } else if (lastValueCut && root_.is_array()) {
        root_.get_ref<Json::array_t&>().pop_back();
    }
    open_.clear();
    return std::move(root_);
}

bool JsonTreeBuilder::key(string_t& name) {
    OpenContainer& object = open_.back();
    if (Json* existing = FindKey(object, name)) {
        object.slot = existing;
        keyAwaitsValue_ = true;
        return true;
    }
    // Straight into the ordered map's vector: the index above already ruled out a repeat.
    auto& members = static_cast<Json::object_t::Container&>(object.container->get_ref<Json::object_t&>());
    members.emplace_back(std::move(name), nullptr);
    if (!object.keyIndex.empty()) object.keyIndex.emplace(members.back().first, members.size() - 1);
    object.slot = &members.back().second;
    keyAwaitsValue_ = true;
    return true;
}

Json* JsonTreeBuilder::FindKey(OpenContainer& object, const std::string& name) {
    auto& members = static_cast<Json::object_t::Container&>(object.container->get_ref<Json::object_t&>());
    if (members.size() < kIndexedObjectSize) {
        for (auto& [key, value] : members) {
            if (key == name) return &value;
        }
        return nullptr;
    }
    if (object.keyIndex.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) object.keyIndex.emplace(members[i].first, i);
    }
    const auto found = object.keyIndex.find(name);
    return found == object.keyIndex.end() ? nullptr : &members[found->second].second;
}

bool JsonTreeBuilder::parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) {
    failed_ = true;
    errorOffset_ = position;
    if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&fault)) {
        error_ = Describe(text_, *syntax);
    } else {
        const std::string_view what(fault.what());  // "[json.exception.out_of_range.406] number overflow ..."
        error_ = "malformed JSON: " + std::string(what.substr(what.find("] ") + 2));
    }
    return false;
}

bool JsonTreeBuilder::Put(Json value) {
    PlaceOf(std::move(value));
    return true;
}

bool JsonTreeBuilder::Open(Json container) {
    // The count of containers around the one that starts.
    if (open_.size() >= static_cast<std::size_t>(MaxJsonDepth)) {
        failed_ = true;
        error_ = "malformed JSON: nesting deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return false;
    }
    // An open container is the last value of its parent, which grows no more until it closes, so
    // the pointer stays valid.
    open_.push_back({PlaceOf(std::move(container)), nullptr, {}});
    return true;
}

bool JsonTreeBuilder::Close() {
    open_.pop_back();
    return true;
}

Json* JsonTreeBuilder::PlaceOf(Json value) {
    keyAwaitsValue_ = false;
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    OpenContainer& parent = open_.back();
    if (parent.container->is_array()) {
        auto& items = parent.container->get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }
    *parent.slot = std::move(value);
    return parent.slot;
}

}  // namespace platform
