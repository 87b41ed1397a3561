#pragma once

#include <cstdint>

#include "gamesframework/scenedata/GenericVariable.h"

namespace gamesframework {

// A shared 32-bit integer.
class IntVariable : public GenericVariable<int32_t> {
public:
    using GenericVariable::GenericVariable;
};

}  // namespace gamesframework
