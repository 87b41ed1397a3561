#include "games/pipoloop/board/Node.h"

namespace games::pipoloop {

void Node::Rotate() {
    if (directions <= 0) return;  // a node without directions has nothing to turn
    for (int32_t& code : connections) code = (code + 1) % directions;
}

}  // namespace games::pipoloop
