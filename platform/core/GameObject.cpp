/*
 * Builds, searches and rearranges the tree of game objects. A parent owns its children and a scene
 * owns its roots, so reparenting, changing scene and destroying all take the object out through
 * DetachFromOwner. Changes that affect whether components are active end in ComponentLifecycle,
 * which runs the owed hooks; SetActive, Reparent and AttachComponent call it last, since a hook
 * may destroy the object.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentLifecycle.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Scene.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Depth-first, an object before its children. An inactive object ends the search of its whole
// subtree, so nothing below it is found.
template <class Match>
GameObject* FindInTree(GameObject& object, const Match& match) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (match(object)) return &object;
    for (size_t i = 0; i < object.GetTransform().ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.GetTransform().GetChild(i).GetGameObject(), match)) return found;
    }
    return nullptr;
}

template <class Match>
GameObject* FindInLoadedScenes(const Match& match) {
    for (Scene* scene : EngineServices::Current().AllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (GameObject* found = FindInTree(*root, match)) return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent, bool dormant)
    : Object(std::move(name)), transform_(std::make_unique<Transform>(*this)), scene_(&scene), parent_(parent), dormant_(dormant) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::Make(std::string name, Scene& scene, GameObject* parent, bool dormant) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, parent, dormant));
}

GameObject& GameObject::Create(std::string name) { return EngineServices::Current().ActiveScene().CreateGameObject(std::move(name)); }

// Goes to whatever parent_ names at that moment; a root has no parent and notifies nobody.
void GameObject::NotifyParentOfChildChange() const {
    if (parent_) parent_->transform_->OnChildrenChanged();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        EngineLog::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " of '" + Name() + "' is outside 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Only this object's components are told, after layer_ has its new value; children keep their
    // own layer.
    for (const auto& component : components_) component->OnLayerChanged();
}

bool GameObject::ActiveInHierarchy() const { return activeSelf_ && (!parent_ || parent_->ActiveInHierarchy()); }

// Stricter than ActiveInHierarchy: a dormant or dying object, or one below such an object, gets no
// enabling hooks even though its activeSelf_ flags are all true.
bool GameObject::EffectivelyActive() const {
    return activeSelf_ && !dormant_ && !destroying_ && (!parent_ || parent_->EffectivelyActive());
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NotifyParentOfChildChange();  // before the hooks, which may destroy this object
    // Under an inactive parent EffectivelyActive stays false, so this runs no hooks; they follow
    // when the parent is activated.
    ComponentLifecycle::RefreshTree(*this);
}

GameObject& GameObject::AddChild(std::string name) {
    // The child is not dormant itself, but a dormant parent still holds back its hooks through
    // EffectivelyActive.
    children_.push_back(Make(std::move(name), *scene_, this, false));
    transform_->OnChildrenChanged();
    return *children_.back();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, void (*inject)(Component&, Container&), bool wake) {
    // Done before transform_ is read below, so the pointer the component keeps is the object's
    // transform as this call leaves it.
    if (component->RequiresRectTransform()) AddRectTransform();
    component->gameObject_ = this;
    component->transform_ = transform_.get();
    component->inject_ = inject;
    components_.push_back(std::move(component));
    // Without wake no hook runs here, and the component waits for a later Refresh.
    if (wake) ComponentLifecycle::Refresh(*components_.back());
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
}

// Hands ownership to the caller, or returns null when the object is not a child of this one. The
// child's parent_ is left as it was.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*it);
    children_.erase(it);
    return detached;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() { return parent_ ? parent_->DetachChild(*this) : scene_->DetachRoot(*this); }

void GameObject::Reparent(GameObject* newParent) {
    // This local is now the only owner; until it is handed on, leaving the method would delete the
    // object and its subtree.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    // parent_ still names the old parent here, so that one is notified; the second call, after the
    // move, reaches the new one.
    NotifyParentOfChildChange();
    parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(*newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        // scene_ has not changed, so the object becomes a root of the scene it was already in.
        scene_->AddRoot(std::move(self));
    }
    NotifyParentOfChildChange();
    // The new ancestors may differ in being active, so the subtree's components may be owed
    // OnEnable or OnDisable.
    ComponentLifecycle::RefreshTree(*this);
}

void GameObject::MoveToScene(Scene& scene) {
    // A request on a child moves its whole tree: for A with child B and grandchild C, moving C
    // moves A and everything below it.
    if (parent_) {
        EngineLog::Warning("GameObject: only root objects move between scenes; moving the root of '" + Name() + "'");
        GameObject* root = this;
        while (root->parent_) root = root->parent_;
        root->MoveToScene(scene);
        return;
    }
    if (scene_ == &scene) return;
    std::unique_ptr<GameObject> self = DetachFromOwner();
    // The whole subtree must follow, since AddChild takes the scene for new children from scene_.
    // No refresh comes after, as EffectivelyActive does not depend on the scene.
    SetSceneRecursive(scene);
    scene.AddRoot(std::move(self));
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// A linear search of the owner's list; 0 also comes back when the object is not in that list.
size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::MoveToSiblingIndex(size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const size_t from = SiblingIndex();
    // An index past the end means the last place: 9 among four siblings becomes 3.
    const size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Moving later shifts those in between one place forward: in A B C D, moving A from 0 to 2
        // gives B C A D.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        // Moving earlier shifts them back: in A B C D, moving D from 3 to 1 gives A D B C.
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    if (from != to) NotifyParentOfChildChange();
}

void GameObject::DestroyNow() {
    // Hooks run by TearDown may destroy this object again; destroying_ is set by then, so the
    // nested call returns and the object is detached once.
    if (destroying_) return;
    NotifyParentOfChildChange();
    // Runs while the object is still attached, so its hooks can reach the parent, the scene and
    // the siblings.
    ComponentLifecycle::TearDown(*this);
    DetachFromOwner();  // the returned owner deletes this object and its subtree
}

void KeepThroughSceneLoads(GameObject& object) { EngineServices::Current().DontDestroyOnLoad(object); }

GameObject* GameObject::Find(std::string_view name) {
    return FindInLoadedScenes([&](const GameObject& object) { return object.Name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInLoadedScenes([&](const GameObject& object) { return object.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindInLoadedScenes([&](GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
        // Never a match, so the search goes on through every active object and its own result is
        // always null.
        return false;
    });
    return found;
}

}  // namespace platform
