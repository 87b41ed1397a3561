#include "platform/characters/CharacterMotion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoveryRounds = 4;
constexpr float kNegligible = 1e-5f;
// Where past an edge its surface is looked for: this far beyond, from this high above.
constexpr float kEdgeProbeBeyond = 0.02f;
constexpr float kEdgeProbeAbove = 0.1f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

CharacterMotion::CharacterMotion(const CharacterCollisionQuery& world, const CharacterMoveSettings& settings)
    : world_(world), settings_(settings), minWalkableNormalY_(std::cos(glm::radians(settings.slopeLimit)) - kNegligible) {}

bool CharacterMotion::Walkable(glm::vec3 normal) const { return normal.y >= minWalkableNormalY_; }

bool CharacterMotion::Ground(const CharacterSweepHit& hit, float stepTop) const {
    if (Walkable(hit.normal)) return true;
    const glm::vec3 away = Flat(hit.normal);
    if (hit.point.y > stepTop + kNegligible || glm::length(away) <= kNegligible) return false;
    // Just past the edge, on the side away from the capsule.
    const glm::vec3 beyond = hit.point - glm::normalize(away) * kEdgeProbeBeyond + glm::vec3(0.0f, kEdgeProbeAbove, 0.0f);
    glm::vec3 surface;
    return world_.SurfaceBelow(beyond, 2.0f * kEdgeProbeAbove, surface) && Walkable(surface);
}

CollisionFlags CharacterMotion::Move(glm::vec3& center, glm::vec3 motion, bool onGround, std::vector<CharacterContact>& contacts) const {
    // Snapping down to the ground only while not rising (a jump leaves it).
    const float snap = onGround && motion.y <= 0.0f ? settings_.stepOffset : 0.0f;
    const glm::vec3 start = center;
    const size_t known = contacts.size();
    bool blocked = false;
    const CollisionFlags plain = MoveOnce(center, motion, 0.0f, snap, contacts, blocked);
    if (!blocked || !onGround || settings_.stepOffset <= 0.0f) return plain;
    // Something stood in the way: the move is tried again stepping up. The step is taken when it
    // ends on walkable ground further on (not at the edge of a step too high, or on a steep slope).
    const glm::vec3 plainEnd = center;
    const size_t plainContacts = contacts.size();
    center = start;
    const CollisionFlags stepped = MoveOnce(center, motion, settings_.stepOffset, snap, contacts, blocked);
    if (HasFlag(stepped, CollisionFlags::Below) && glm::length(Flat(center - start)) > glm::length(Flat(plainEnd - start)) + kNegligible) {
        contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(known),
                       contacts.begin() + static_cast<std::ptrdiff_t>(plainContacts));
        return stepped;
    }
    center = plainEnd;
    contacts.resize(plainContacts);
    return plain;
}

CollisionFlags CharacterMotion::MoveOnce(glm::vec3& center, glm::vec3 motion, float step, float snap,
                                         std::vector<CharacterContact>& contacts, bool& blocked) const {
    CollisionFlags flags = CollisionFlags::None;
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const float stepTop = CapsuleAt(center).Bottom().y - settings_.radius + settings_.stepOffset;
    // Up: the rise first, so a ceiling takes the step's lift before the jump's.
    const float raised = Slide(center, glm::vec3(0.0f, rise + step, 0.0f), Pass::Up, stepTop, flags, contacts);
    const float stepRaised = std::max(raised - rise, 0.0f);
    const size_t beforeAcross = contacts.size();
    Slide(center, Flat(motion), Pass::Across, stepTop, flags, contacts);
    // Only what it touched no higher than a step can be stepped onto; a wall is met higher up.
    blocked =
        std::any_of(contacts.begin() + static_cast<std::ptrdiff_t>(beforeAcross), contacts.end(), [&](const CharacterContact& contact) {
            return contact.part == CollisionFlags::Sides && contact.hit.point.y <= stepTop + kNegligible;
        });
    // Down the fall and what the step raised; without ground there, `snap` further to keep to
    // ground that falls away (walking down), or back when there is none within it either.
    CollisionFlags down = CollisionFlags::None;
    Slide(center, glm::vec3(0.0f, -(fall + stepRaised), 0.0f), Pass::Down, stepTop, down, contacts);
    if (snap > 0.0f && !HasFlag(down, CollisionFlags::Below)) {
        const glm::vec3 beforeSnap = center;
        const size_t beforeSnapContacts = contacts.size();
        CollisionFlags snapped = CollisionFlags::None;
        Slide(center, glm::vec3(0.0f, -snap, 0.0f), Pass::Down, stepTop, snapped, contacts);
        if (HasFlag(snapped, CollisionFlags::Below)) {
            down |= snapped;
        } else {
            center = beforeSnap;
            contacts.resize(beforeSnapContacts);
        }
    }
    return flags | down;
}

float CharacterMotion::Slide(glm::vec3& center, glm::vec3 motion, Pass pass, float stepTop, CollisionFlags& flags,
                             std::vector<CharacterContact>& contacts) const {
    const glm::vec3 start = center;
    glm::vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length <= kNegligible) break;
        const glm::vec3 direction = remaining / length;
        CharacterSweepHit hit;
        if (!world_.Sweep(CapsuleAt(center), direction, length + settings_.skinWidth, hit)) {
            center += remaining;
            break;
        }
        // Stop a skin short of the surface, then slide what is left along it.
        const bool walkable = pass == Pass::Down ? Ground(hit, stepTop)
                                                 : Walkable(hit.normal) && (pass != Pass::Across || hit.point.y <= stepTop + kNegligible);
        const float travel = std::clamp(hit.distance - settings_.skinWidth, 0.0f, length);
        center += direction * travel;
        // Ground nearer than the skin (it sank, or the ground rose): back up to a skin above it.
        if (pass == Pass::Down && walkable) center += direction * std::min(hit.distance - settings_.skinWidth, 0.0f);
        const glm::vec3 left = direction * (length - travel);
        CollisionFlags part = CollisionFlags::Sides;
        glm::vec3 plane = hit.normal;
        if (pass == Pass::Up) {
            part = CollisionFlags::Above;
        } else if (pass == Pass::Down && walkable) {
            part = CollisionFlags::Below;
        } else if (pass == Pass::Across && !walkable) {
            // Too steep to climb: it stands across like a wall.
            plane = Flat(hit.normal);
        } else if (pass == Pass::Across && walkable) {
            part = CollisionFlags::Below;
        }
        flags |= part;
        contacts.push_back(CharacterContact{hit, direction, length, part});
        // Ceilings end the rise and walkable ground the fall.
        if (pass == Pass::Up || (pass == Pass::Down && part == CollisionFlags::Below)) break;
        const float planeLength = glm::length(plane);
        if (planeLength <= kNegligible) break;
        plane /= planeLength;
        remaining = left - plane * std::min(glm::dot(left, plane), 0.0f);
        // Going down, only the part that still goes down slides on; across, only what goes on.
        if (pass == Pass::Down && remaining.y >= 0.0f) break;
        if (pass == Pass::Across) remaining.y = std::max(remaining.y, 0.0f);
    }
    return glm::length(center - start);
}

bool CharacterMotion::Recover(glm::vec3& center) const {
    bool moved = false;
    for (int round = 0; round < kRecoveryRounds; ++round) {
        const glm::vec3 push = world_.Depenetration(CapsuleAt(center));
        const float depth = glm::length(push);
        if (depth <= kNegligible) break;
        // A skin further, so the sweeps that follow see the surface it left.
        center += push * ((depth + settings_.skinWidth) / depth);
        moved = true;
    }
    return moved;
}

}  // namespace platform
