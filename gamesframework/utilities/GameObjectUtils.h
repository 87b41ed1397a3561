#pragma once

namespace platform {
class GameObject;
}

namespace gamesframework {

class GameObjectUtils {
public:
    GameObjectUtils() = delete;

    // Removes every "(Clone)" that copying from a prefab left in the object's name. Main loop only.
    static void RemoveCloneFromName(platform::GameObject& gameObject);
};

}  // namespace gamesframework
