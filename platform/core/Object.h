#pragma once

#include <memory>
#include <string>

namespace platform {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of everything that can be destroyed and referred to weakly: game objects, components, scenes.
class Object {
public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    // Destroys the object at the end of the frame (after `delay` seconds of game time when given).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; only for code that owns the moment (scene unloads, tests).
    static void DestroyImmediate(Object* object);

protected:
    virtual void DestroyNow() = 0;
    void MarkDestroyed() { life_->alive = false; }

private:
    std::string name_;
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

}  // namespace platform
