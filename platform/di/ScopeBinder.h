#pragma once

#include <memory>
#include <utility>

#include "platform/di/Container.h"

namespace platform {

// The last step of a binding made with To<Impl>() or FromMethod(): one instance or a new one per resolve.
template <class Made, class... Contracts>
class [[nodiscard]] ScopeBinder {
public:
    // With sharedByType, every AsSingle binding of Made in the container shares one instance.
    ScopeBinder(Container& container, Container::MakeFn make, bool sharedByType)
        : container_(container), make_(std::move(make)), sharedByType_(sharedByType) {}

    // One instance for every contract, made on first resolve.
    void AsSingle() {
        std::shared_ptr<Container::Maker> maker =
            sharedByType_ ? container_.SingleMakerOf(typeid(Made), TypeName<Made>(), make_) : NewMaker();
        Container& owner = container_;
        (owner.AddGetter(Container::Key<Contracts>(),
                         [&owner, maker]() -> void* { return Container::AsContract<Contracts>(static_cast<Made*>(owner.Single(*maker))); }),
         ...);
    }

    // A new instance on every resolve, owned by the container until it ends.
    void AsTransient() {
        std::shared_ptr<Container::Maker> maker = NewMaker();
        Container& owner = container_;
        (owner.AddGetter(Container::Key<Contracts>(),
                         [&owner, maker]() -> void* { return Container::AsContract<Contracts>(static_cast<Made*>(owner.Make(*maker))); }),
         ...);
    }

private:
    std::shared_ptr<Container::Maker> NewMaker() const {
        return std::make_shared<Container::Maker>(Container::Maker{TypeName<Made>(), make_, nullptr});
    }

    Container& container_;
    Container::MakeFn make_;
    bool sharedByType_;
};

}  // namespace platform
