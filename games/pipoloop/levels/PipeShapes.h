#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace games::pipoloop {

// The pipe pieces a level is made of, each with its openings at rotation 0.
namespace PipeShapes {

constexpr int32_t kEnd[] = {0};
constexpr int32_t kStraight[] = {0, 2};
constexpr int32_t kCorner[] = {0, 1};
constexpr int32_t kTee[] = {0, 1, 2};
constexpr int32_t kCross[] = {0, 1, 2, 3};

struct Shape {
    std::string_view name;
    std::span<const int32_t> openings;
};

// "block" is a stone with no pipe at all.
constexpr Shape kShapes[] = {
    {"end", kEnd}, {"straight", kStraight}, {"corner", kCorner}, {"tee", kTee}, {"cross", kCross}, {"block", {}},
};

// The shape of that name, or null.
constexpr const Shape* Find(std::string_view name) {
    for (const Shape& shape : kShapes) {
        if (shape.name == name) return &shape;
    }
    return nullptr;
}

}  // namespace PipeShapes

}  // namespace games::pipoloop
