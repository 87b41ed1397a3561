#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/util/Random.h"

namespace platform {
class GameObject;
}

namespace gamesframework {

// Collection and object-tree helpers.
class Extensions {
public:
    Extensions() = delete;

    // Shuffles in place from the end with a new generator on the platform's default seed, so a list of a
    // given length is always put in the same order.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        platform::Random random(platform::Random::DefaultSeed);
        const auto first = std::ranges::begin(list);
        auto n = static_cast<int>(std::ranges::distance(list));
        while (n > 1) {
            const int i = random.Next(n);
            --n;
            std::ranges::iter_swap(first + i, first + n);
        }
    }

    // Fades the group's alpha from its value at the first step to `alpha` over `time` seconds of scaled
    // game time (the curve, when given, maps elapsed / time to the blend factor), then sets it to
    // `alpha` and calls onCompleteAction (may be empty). A group destroyed meanwhile ends the routine
    // with a warning and no call. Main loop only.
    static platform::Routine FadeToAlpha(platform::Ref<platform::CanvasGroup> group, float alpha, float time,
                                         std::optional<platform::AnimationCurve> curve, std::function<void()> onCompleteAction);

    // Sets the active flag of the object and of every object below it. Main loop only.
    static void ForceSetActive(platform::GameObject& rootObject, bool active);

    // True when the collection is absent or has no elements. Any thread.
    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || std::ranges::empty(*collection);
    }
    template <std::ranges::range Collection>
    static bool IsNullOrEmpty(const Collection& collection) {
        return std::ranges::empty(collection);
    }
};

}  // namespace gamesframework
