#pragma once

namespace platform {

class Component;
class GameObject;

// Runs the lifecycle hooks a component is owed when its object's state or its own enabled flag changes.
// Every call is idempotent: it compares what the component should be with what it was told.
class ComponentLifecycle {
public:
    static void Refresh(Component& component);
    static void RefreshTree(GameObject& root);
    // The way out of a subtree: OnDisable everywhere, then OnDestroy, then Refs read null.
    static void TearDown(GameObject& root);
    static void TearDown(Component& component);

private:
    static void MarkTreeDestroyed(GameObject& root);
};

}  // namespace platform
