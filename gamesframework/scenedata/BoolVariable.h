#pragma once

#include "gamesframework/scenedata/GenericVariable.h"

namespace gamesframework {

// A shared flag.
class BoolVariable : public GenericVariable<bool> {
public:
    using GenericVariable::GenericVariable;
};

}  // namespace gamesframework
