/*
 * Turns the JSON text of a skeleton into the parts a Skeleton2D is built from, checking them on
 * the way. The sections are read in order of dependence, because names are resolved to indices as
 * they are met: slots look up bones, attachments look up slots, and the clip reader is given
 * bones, slots and events. All of it gathers in one Reader, used for a single skeleton, and the
 * first fault ends the reading with an error that carries the place built up so far.
 */
#include "platform/skeletal/SkeletonReader.h"

#include <algorithm>
#include <map>

#include "platform/skeletal/SkeletonClipReader.h"
#include "platform/skeletal/SkeletonFormatError.h"
#include "platform/skeletal/SkeletonJson.h"

namespace platform {
namespace {

// Has to run before the new item joins the list, or the item would be found as its own repeat.
template <class T>
void RefuseRepeat(const std::vector<T>& items, const std::string& name, const std::string& where, const char* what) {
    if (SkeletonJson::IndexByName(items, name) >= 0)
        SkeletonJson::Fail(where, std::string("a second ") + what + " is named '" + name + "'");
}

std::string Numbered(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index); }

// Reads the three optional placement keys; a missing one keeps the value of a fresh
// SkeletonTransform, so an object with none of them gets position 0, angle 0 and scale 1. Bones
// and attachments share it.
SkeletonTransform ReadPlacement(const Json& object, const std::string& where) {
    SkeletonTransform placement;
    placement.position = SkeletonJson::PairOr(object, "position", where, placement.position);
    placement.angle = SkeletonJson::NumberOr(object, "angle", where, placement.angle);
    placement.scale = SkeletonJson::PairOr(object, "scale", where, placement.scale);
    return placement;
}

// Collects one skeleton. Read moves the collected parts out at the end, so a Reader serves for one
// call.
class Reader {
public:
    explicit Reader(const SkeletonReader::PictureSource& pictures) : pictures_(pictures) {}

    Skeleton2D::Parts Read(const Json& root) {
        SkeletonJson::Object(root, "the skeleton", {"pixelsPerUnit", "bones", "slots", "skins", "events", "animations"});
        parts_.pixelsPerUnit = SkeletonJson::NumberOr(root, "pixelsPerUnit", "the skeleton", parts_.pixelsPerUnit);
        // Written as a negated comparison so that NaN is refused together with 0 and negative
        // values.
        if (!(parts_.pixelsPerUnit > 0.0f)) SkeletonJson::Fail("the skeleton, key 'pixelsPerUnit'", "is not above 0");
        const Json& bones = SkeletonJson::Array(root, "bones", "the skeleton", true);
        if (bones.empty()) SkeletonJson::Fail("the skeleton, key 'bones'", "is empty; a skeleton has at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) ReadBone(bones[i], Numbered("bone", i));
        const Json& slots = SkeletonJson::Array(root, "slots", "the skeleton", false);
        for (size_t i = 0; i < slots.size(); ++i) ReadSlot(slots[i], Numbered("slot", i));
        const Json& skins = SkeletonJson::Array(root, "skins", "the skeleton", false);
        for (size_t i = 0; i < skins.size(); ++i) ReadSkin(skins[i], Numbered("skin", i));
        const Json& events = SkeletonJson::Array(root, "events", "the skeleton", false);
        for (size_t i = 0; i < events.size(); ++i) ReadEvent(events[i], Numbered("event", i));
        // Made only now, when the three lists it takes are complete.
        const SkeletonClipReader clips(parts_.bones, parts_.slots, parts_.events);
        const Json& animations = SkeletonJson::Array(root, "animations", "the skeleton", false);
        for (size_t i = 0; i < animations.size(); ++i) {
            SkeletonClip clip = clips.Read(animations[i], Numbered("animation", i));
            // Clips give their name through Name(), so they are compared here instead of through
            // RefuseRepeat.
            if (parts_.clips.end() !=
                std::find_if(parts_.clips.begin(), parts_.clips.end(), [&](const auto& c) { return c.Name() == clip.Name(); })) {
                SkeletonJson::Fail(Numbered("animation", i), "a second animation is named '" + clip.Name() + "'");
            }
            parts_.clips.push_back(std::move(clip));
        }
        return std::move(parts_);
    }

private:
    // Appends one bone, whose index is its position in the file. The name is read first, so that
    // later messages can say "bone 2 ('arm')" instead of the number alone.
    void ReadBone(const Json& json, const std::string& where) {
        SkeletonJson::Object(json, where, {"name", "parent", "position", "angle", "scale"});
        SkeletonBone bone;
        bone.name = SkeletonJson::Name(json, "name", where);
        const std::string place = where + " ('" + bone.name + "')";
        RefuseRepeat(parts_.bones, bone.name, place, "bone");
        if (json.contains("parent")) {
            const std::string parent = SkeletonJson::Name(json, "parent", place);
            // The search covers the bones read so far, and this one is not yet among them, so
            // naming itself or a later bone fails. That rules out cycles and keeps parents before
            // children, as SkeletonPose::UpdateWorld needs. With "root" read as bone 0, an "arm"
            // whose parent is "root" gets parent 0.
            bone.parent = SkeletonJson::IndexByName(parts_.bones, parent);
            if (bone.parent < 0) SkeletonJson::Fail(SkeletonJson::In(place, "parent"), "'" + parent + "' is not an earlier bone");
        }
        bone.setup = ReadPlacement(json, place);
        parts_.bones.push_back(std::move(bone));
    }

    void ReadSlot(const Json& json, const std::string& where) {
        SkeletonJson::Object(json, where, {"name", "bone", "attachment", "tint"});
        SkeletonSlot slot;
        slot.name = SkeletonJson::Name(json, "name", where);
        const std::string place = where + " ('" + slot.name + "')";
        RefuseRepeat(parts_.slots, slot.name, place, "slot");
        const std::string bone = SkeletonJson::Name(json, "bone", place);
        slot.bone = SkeletonJson::IndexByName(parts_.bones, bone);
        if (slot.bone < 0) SkeletonJson::Fail(SkeletonJson::In(place, "bone"), "there is no bone '" + bone + "'");
        // Not checked against the skins, which are read later; a name that no skin in use holds
        // for this slot makes the pose show nothing there. An empty name means the slot starts
        // without an attachment.
        slot.attachment = SkeletonJson::TextOr(json, "attachment", place, "");
        slot.tint = SkeletonJson::TintOr(json, "tint", place, slot.tint);
        parts_.slots.push_back(std::move(slot));
    }

    void ReadSkin(const Json& json, const std::string& where) {
        SkeletonJson::Object(json, where, {"name", "attachments"});
        SkeletonSkin skin;
        skin.name = SkeletonJson::Name(json, "name", where);
        const std::string place = "skin '" + skin.name + "'";
        RefuseRepeat(parts_.skins, skin.name, where, "skin");
        // One list per slot, indexed by slot number, so a slot this skin has nothing for keeps an
        // empty list. The slots have to be complete by now.
        skin.slotAttachments.resize(parts_.slots.size());
        const Json& attachments = SkeletonJson::Array(json, "attachments", place, false);
        for (size_t i = 0; i < attachments.size(); ++i) ReadAttachment(attachments[i], place + ", " + Numbered("attachment", i), skin);
        parts_.skins.push_back(std::move(skin));
    }

    void ReadAttachment(const Json& json, const std::string& where, SkeletonSkin& skin) {
        SkeletonJson::Object(json, where, {"slot", "name", "picture", "pivot", "position", "angle", "scale"});
        const std::string slotName = SkeletonJson::Name(json, "slot", where);
        const int slot = SkeletonJson::IndexByName(parts_.slots, slotName);
        // Fail must not return here, as the slot number is used as an index further down.
        if (slot < 0) SkeletonJson::Fail(SkeletonJson::In(where, "slot"), "there is no slot '" + slotName + "'");
        SkeletonAttachment attachment;
        attachment.name = SkeletonJson::Name(json, "name", where);
        const std::string place = where + " ('" + attachment.name + "' of slot '" + slotName + "')";
        // Names need to be unique only within one slot of one skin: another slot, or another skin,
        // may use the same name, which is how a change of skin swaps what a slot shows.
        RefuseRepeat(skin.slotAttachments[static_cast<size_t>(slot)], attachment.name, place, "attachment of the slot");
        // The pivot defaults to the middle of the picture.
        const glm::vec2 pivot = SkeletonJson::PairOr(json, "pivot", place, {0.5f, 0.5f});
        attachment.sprite = Sprite::Create(Picture(SkeletonJson::Name(json, "picture", place), place), {}, pivot, parts_.pixelsPerUnit);
        attachment.placement = ReadPlacement(json, place);
        skin.slotAttachments[static_cast<size_t>(slot)].push_back(std::move(attachment));
    }

    // The three values are optional and fall back to 0, 0 and empty text.
    void ReadEvent(const Json& json, const std::string& where) {
        SkeletonJson::Object(json, where, {"name", "int", "float", "text"});
        SkeletonEvent event;
        event.name = SkeletonJson::Name(json, "name", where);
        RefuseRepeat(parts_.events, event.name, where, "event");
        event.intValue = SkeletonJson::IntOr(json, "int", where, 0);
        event.floatValue = SkeletonJson::NumberOr(json, "float", where, 0.0f);
        event.text = SkeletonJson::TextOr(json, "text", where, "");
        parts_.events.push_back(std::move(event));
    }

    // Returns the texture for an address, asking the source the first time and the map afterwards,
    // so attachments with the same picture share one texture. If five attachments name one
    // address, the source is called once.
    std::shared_ptr<Texture2D> Picture(const std::string& address, const std::string& where) {
        if (const auto known = textures_.find(address); known != textures_.end()) return known->second;
        std::shared_ptr<Texture2D> texture;
        try {
            texture = pictures_(address);
        } catch (const std::exception& error) {
            SkeletonJson::Fail(SkeletonJson::In(where, "picture"), "the picture '" + address + "' cannot be loaded: " + error.what());
        }
        // Stands outside the try block, so this fault is not caught and wrapped in the "cannot be
        // loaded" message.
        if (!texture) SkeletonJson::Fail(SkeletonJson::In(where, "picture"), "the picture '" + address + "' is not available");
        textures_.emplace(address, texture);
        return texture;
    }

    // A reference to the caller's source, which has to outlive the Reader; SkeletonReader::Read
    // uses its Reader within one expression, while its own argument is alive.
    const SkeletonReader::PictureSource& pictures_;
    Skeleton2D::Parts parts_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace

std::shared_ptr<Skeleton2D> SkeletonReader::Read(std::string_view json, std::string name, const PictureSource& pictures) {
    Json root;
    try {
        root = ParseJson(json);
    } catch (const JsonError& error) {
        // Parse errors are rethrown as SkeletonFormatError, so callers handle broken JSON and a
        // broken skeleton in the same way.
        throw SkeletonFormatError(std::string("the text is not JSON: ") + error.what());
    }
    return std::make_shared<Skeleton2D>(std::move(name), Reader(pictures).Read(root));
}

}  // namespace platform
