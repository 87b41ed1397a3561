#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {
class Sprite;
}

namespace games::pipoloop {

// Draws the pipe tiles: a rounded tile (greyer when it cannot turn) with a pipe arm from the centre
// to each opening at rotation 0, grey while dry and blue while water runs through it. Arms point to
// the next column (right), next row (down), previous column (left) and previous row (up).
class TilePainter {
public:
    static constexpr int kPixels = 128;

    struct Look {
        bool fixed = false;
        bool lit = false;
    };

    // A sprite `side` world units wide, pivot at its centre.
    static std::shared_ptr<platform::Sprite> Paint(std::span<const int32_t> openings, Look look, float side);
    // The white rounded square under a board, one world unit wide, to be scaled and tinted.
    static std::shared_ptr<platform::Sprite> PaintPanel();
};

}  // namespace games::pipoloop
