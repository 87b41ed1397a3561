#pragma once
// Moved to platform/util/ActionExtensions.h; kept while this round's code still includes it here.
#include "platform/util/ActionExtensions.h"
namespace gamesframework {
using platform::ActionExtensions;
}
