#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace games::memory {

// Array helpers without state.
class ArrayUtils {
public:
    ArrayUtils() = delete;

    // Shuffles in place (Fisher-Yates) with the engine's random source and returns the array.
    template <class Array>
    static Array& Shuffle(Array& array) {
        platform::Random& random = platform::Engine::Current().GetRandom();
        for (std::size_t m = std::size(array); m >= 2; --m) {
            const auto k = static_cast<std::size_t>(random.Next(static_cast<int>(m)));
            std::swap(array[k], array[m - 1]);
        }
        return array;
    }

    // The elements in order, keeping only the first of each key (keys compared with ==).
    template <class T, class KeySelector>
    static std::vector<T> DistinctBy(std::span<const T> source, KeySelector keySelector) {
        using Key = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
        std::vector<Key> seen;
        std::vector<T> result;
        for (const T& element : source) {
            Key key = keySelector(element);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(std::move(key));
            result.push_back(element);
        }
        return result;
    }
};

}  // namespace games::memory
