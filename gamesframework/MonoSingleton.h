#pragma once
// Moved to platform/core/MonoSingleton.h; kept while this round's code still includes it here.
#include "platform/core/MonoSingleton.h"
namespace gamesframework {
using platform::MonoSingleton;
}
