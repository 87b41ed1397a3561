/*
 * Adds _spin on each Update, so speed follows the frame rate: 3 degrees make 180 a second at 60
 * frames.
 */
#include "gamesframework/visuals/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace gamesframework {

void Spinner::OnEnable() { ResetRotation(); }

void Spinner::OnDisable() { ResetRotation(); }

void Spinner::Update() { GetTransform().Rotate(_spin); }

// glm::quat takes w first: this is the identity.
void Spinner::ResetRotation() { GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace gamesframework
