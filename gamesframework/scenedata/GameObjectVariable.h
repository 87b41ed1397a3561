#pragma once

#include "gamesframework/scenedata/GenericVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// A shared scene object; it reads as null once the object is destroyed.
class GameObjectVariable : public GenericVariable<platform::Ref<platform::GameObject>> {
public:
    using GenericVariable::GenericVariable;
};

}  // namespace gamesframework
