/*
 * Turns one JSON animation into a SkeletonClip. Read checks the entry, has ReadTimeline put each
 * timeline into the list for its property, has ReadEvents build the events from their
 * declarations, and then works out the duration. The first fault throws, so no partly read clip is
 * returned. Bones, slots and events are held by reference and must outlive the reader; targets are
 * stored as indices into them, so their order must not change afterwards.
 */
#include "platform/skeletal/SkeletonClipReader.h"

#include <algorithm>

#include "platform/skeletal/SkeletonJson.h"

namespace platform {
namespace {

// A key without a curve is linear. Fail does not return, so the function needs no value after its
// last line.
SkeletonCurve ReadCurve(const Json& key, const std::string& where) {
    const std::string curve = SkeletonJson::TextOr(key, "curve", where, "linear");
    if (curve == "linear") return SkeletonCurve::Linear;
    if (curve == "stepped") return SkeletonCurve::Stepped;
    SkeletonJson::Fail(SkeletonJson::In(where, "curve"), "is '" + curve + "', not 'linear' or 'stepped'");
}

// Keys in strictly ascending time; `value` reads each key's "value".
template <class T, class ReadValue>
std::vector<SkeletonKey<T>> ReadKeys(const Json& timeline, const std::string& where, ReadValue value) {
    // The array is required and must hold a key, because LastTime later takes the last key of each
    // timeline without a check.
    const Json& keys = SkeletonJson::Array(timeline, "keys", where, true);
    if (keys.empty()) SkeletonJson::Fail(SkeletonJson::In(where, "keys"), "is empty");
    std::vector<SkeletonKey<T>> read;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string place = where + ", key " + std::to_string(i);
        const Json& key = SkeletonJson::Object(keys[i], place, {"time", "value", "curve"});
        SkeletonKey<T> entry;
        entry.time = SkeletonJson::NumberOr(key, "time", place, 0.0f);
        if (entry.time < 0.0f) SkeletonJson::Fail(SkeletonJson::In(place, "time"), "is below 0");
        // Equal times are refused too: keys at 0, 0.5 and 0.5 fail at key 2. A missing time counts
        // as 0, so only the first key can leave it out.
        if (!read.empty() && entry.time <= read.back().time)
            SkeletonJson::Fail(SkeletonJson::In(place, "time"), "is not after the previous key's");
        // Checked by hand because `at` would throw the JSON library's own exception instead of a
        // SkeletonFormatError. A null value passes here and is left to the value reader.
        if (!key.contains("value")) SkeletonJson::Fail(place, "has no key 'value'");
        entry.value = value(key.at("value"), SkeletonJson::In(place, "value"));
        entry.curve = ReadCurve(key, place);
        read.push_back(std::move(entry));
    }
    return read;
}

float LastTime(const SkeletonClip::Timelines& timelines) {
    float last = 0.0f;
    // A generic lambda, since the lists hold timelines of different value types. Keys ascend in
    // time, so the last key of a timeline is its latest.
    const auto consider = [&](const auto& list) {
        for (const auto& timeline : list) last = std::max(last, timeline.Keys().back().time);
    };
    consider(timelines.angles);
    consider(timelines.positions);
    consider(timelines.scales);
    consider(timelines.tints);
    consider(timelines.attachments);
    return last;
}

}  // namespace

SkeletonClip SkeletonClipReader::Read(const Json& animation, const std::string& where) const {
    SkeletonJson::Object(animation, where, {"name", "duration", "timelines", "events"});
    const std::string name = SkeletonJson::Name(animation, "name", where);
    // Faults up to here are placed by the caller's text; from here on the animation's own name is
    // known and used instead.
    const std::string place = "animation '" + name + "'";
    SkeletonClip::Timelines timelines;
    const Json& list = SkeletonJson::Array(animation, "timelines", place, false);
    for (size_t i = 0; i < list.size(); ++i) ReadTimeline(list[i], place + ", timeline " + std::to_string(i), timelines);
    std::vector<SkeletonEvent> events = ReadEvents(animation, place);
    // The shortest duration that holds all keys and events: with a last key at 1.5 and a last
    // event at 2 it is 2. A given duration of 3 then lengthens the clip, while 1.8 is refused.
    float duration = LastTime(timelines);
    if (!events.empty()) duration = std::max(duration, events.back().time);
    if (animation.contains("duration")) {
        const float given = SkeletonJson::NumberOr(animation, "duration", place, 0.0f);
        if (given < duration) SkeletonJson::Fail(SkeletonJson::In(place, "duration"), "ends before its last key or event");
        duration = given;
    }
    return SkeletonClip(name, duration, std::move(timelines), std::move(events));
}

void SkeletonClipReader::ReadTimeline(const Json& timeline, const std::string& where, SkeletonClip::Timelines& into) const {
    SkeletonJson::Object(timeline, where, {"bone", "slot", "property", "keys"});
    const bool ofBone = timeline.contains("bone");
    // The two tests are equal when both keys are there or both are missing, so one comparison
    // refuses both cases.
    if (ofBone == timeline.contains("slot")) SkeletonJson::Fail(where, "names neither or both of a 'bone' and a 'slot'");
    const std::string targetName = SkeletonJson::Name(timeline, ofBone ? "bone" : "slot", where);
    const int target = ofBone ? SkeletonJson::IndexByName(bones_, targetName) : SkeletonJson::IndexByName(slots_, targetName);
    if (target < 0) SkeletonJson::Fail(where, std::string(ofBone ? "there is no bone '" : "there is no slot '") + targetName + "'");
    const std::string property = SkeletonJson::Name(timeline, "property", where);
    if (ofBone && property == "angle") {
        into.angles.emplace_back(target, ReadKeys<float>(timeline, where, SkeletonJson::Number));
    } else if (ofBone && (property == "position" || property == "scale")) {
        auto& list = property == "position" ? into.positions : into.scales;
        list.emplace_back(target, ReadKeys<glm::vec2>(timeline, where, SkeletonJson::Pair));
    } else if (!ofBone && property == "tint") {
        into.tints.emplace_back(target, ReadKeys<Color>(timeline, where, SkeletonJson::Tint));
    } else if (!ofBone && property == "attachment") {
        auto keys = ReadKeys<int>(timeline, where, [&](const Json& value, const std::string& place) {
            if (value.is_null()) return SkeletonClip::kNoAttachment;
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                SkeletonJson::Fail(place, "is not an attachment name or null");
            // Names are stored once per animation and shared by its attachment timelines: keys
            // 'a', 'b', 'a' give the values 0, 1, 0. The indices stay valid because names are only
            // appended.
            auto& names = into.attachmentNames;
            const auto found = std::find(names.begin(), names.end(), value.get<std::string>());
            if (found != names.end()) return static_cast<int>(found - names.begin());
            names.push_back(value.get<std::string>());
            return static_cast<int>(names.size() - 1);
        });
        // ReadKeys accepts a curve on any property, so it is refused here afterwards. It keeps one
        // entry per JSON key, in order, so the index fits both.
        for (size_t i = 0; i < keys.size(); ++i) {
            if (timeline.at("keys")[i].contains("curve")) {
                SkeletonJson::Fail(where + ", key " + std::to_string(i), "an attachment key holds until the next one and takes no 'curve'");
            }
        }
        into.attachments.emplace_back(target, std::move(keys));
    } else {
        SkeletonJson::Fail(SkeletonJson::In(where, "property"),
                           "is '" + property + (ofBone ? "', not 'angle', 'position' or 'scale'" : "', not 'tint' or 'attachment'"));
    }
}

std::vector<SkeletonEvent> SkeletonClipReader::ReadEvents(const Json& animation, const std::string& where) const {
    std::vector<SkeletonEvent> events;
    const Json& list = SkeletonJson::Array(animation, "events", where, false);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string place = where + ", event " + std::to_string(i);
        const Json& key = SkeletonJson::Object(list[i], place, {"name", "time", "int", "float", "text"});
        const std::string name = SkeletonJson::Name(key, "name", place);
        const int declared = SkeletonJson::IndexByName(events_, name);
        if (declared < 0) SkeletonJson::Fail(place, "the event '" + name + "' is not declared in the skeleton's \"events\"");
        // Starts as a copy of the declaration, so a value the key leaves out keeps its default:
        // declared with int 5 and keyed with only a time, the event carries 5.
        SkeletonEvent event = events_[static_cast<size_t>(declared)];
        event.time = SkeletonJson::NumberOr(key, "time", place, 0.0f);
        if (event.time < 0.0f) SkeletonJson::Fail(SkeletonJson::In(place, "time"), "is below 0");
        // Events may share a time, unlike the keys of a timeline; they then keep their order in
        // the JSON. The ascending order is also what lets Read take the last event as the latest.
        if (!events.empty() && event.time < events.back().time)
            SkeletonJson::Fail(SkeletonJson::In(place, "time"), "is before the previous event's");
        event.intValue = SkeletonJson::IntOr(key, "int", place, event.intValue);
        event.floatValue = SkeletonJson::NumberOr(key, "float", place, event.floatValue);
        event.text = SkeletonJson::TextOr(key, "text", place, event.text);
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace platform
