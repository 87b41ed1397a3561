#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/characters/CharacterCapsule.h"
#include "platform/characters/CharacterCollisionQuery.h"
#include "platform/characters/CollisionFlags.h"

namespace platform {

// The shape and limits of a character controller's moves, in world units and degrees.
struct CharacterMoveSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
};

// A collider a move ran into, and the part of the move that did.
struct CharacterContact {
    CharacterSweepHit hit;
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
    CollisionFlags part = CollisionFlags::None;
};

// One move of an upright capsule by collide and slide, in three passes: up by the move's rise,
// across by its horizontal part and down by its fall (on the ground, as far as the step offset
// further, so it keeps to ground that falls away under it). Each pass sweeps the capsule, stops
// `skinWidth` short of what it meets and slides the rest along the surface; ground steeper than
// `slopeLimit` stands like a wall across and is slid down along going down; it stands on the edge
// of walkable ground. When something low stands in its way on the ground, the move is tried again
// raised by the step offset on the way up and lowered by it on the way down, and taken when it
// ends on walkable ground further on. So a step lower than the offset is climbed, a higher one
// stops the capsule, and it rests on ground it can walk. Data in, data out: it knows nothing of
// the engine but the query it sweeps through.
class CharacterMotion {
public:
    CharacterMotion(const CharacterCollisionQuery& world, const CharacterMoveSettings& settings);

    // Moves `center` by `motion`; `onGround`: the last move ended on walkable ground. The contacts
    // of the move are appended to `contacts`.
    CollisionFlags Move(glm::vec3& center, glm::vec3 motion, bool onGround, std::vector<CharacterContact>& contacts) const;
    // Pushes `center` out of what the capsule overlaps and a skin further, in a few rounds; whether
    // it moved.
    bool Recover(glm::vec3& center) const;

private:
    enum class Pass { Up, Across, Down };

    // The three passes, raised by `step` on the way up and lowered by what it raised on the way
    // down, and by up to `snap` more onto ground below; `blocked`: something no higher than a step
    // stood in the way across.
    CollisionFlags MoveOnce(glm::vec3& center, glm::vec3 motion, float step, float snap, std::vector<CharacterContact>& contacts,
                            bool& blocked) const;
    // Moves along `motion` and returns how far it went; the flags of what it met are added. Across,
    // walkable ground touched above `stepTop` is an edge to step onto, not a slope: a wall.
    float Slide(glm::vec3& center, glm::vec3 motion, Pass pass, float stepTop, CollisionFlags& flags,
                std::vector<CharacterContact>& contacts) const;
    bool Walkable(glm::vec3 normal) const;
    // Whether a hit going down is ground to stand on: a walkable surface, or the edge of one no
    // higher than `stepTop` (where the sweep meets the edge's rounding, the surface beyond it is asked).
    bool Ground(const CharacterSweepHit& hit, float stepTop) const;
    CharacterCapsule CapsuleAt(glm::vec3 center) const { return {center, settings_.radius, settings_.height}; }

    const CharacterCollisionQuery& world_;
    CharacterMoveSettings settings_;
    float minWalkableNormalY_;
};

}  // namespace platform
