#pragma once

#include <memory>
#include <utility>

#include "platform/di/Container.h"
#include "platform/di/Factory.h"

namespace platform {

// The step after Container::BindFactory<Product, Args...>(): the method the factory runs.
template <class Product, class... Args>
class [[nodiscard]] FactoryBinder {
public:
    explicit FactoryBinder(Container& container) : container_(container) {}

    // Binds one Factory<Product, Args...>, owned by the container, whose Create calls
    // method(container, args...).
    void FromMethod(typename Factory<Product, Args...>::Method method) {
        container_.Bind<Factory<Product, Args...>>().FromInstance(
            std::make_shared<Factory<Product, Args...>>(container_, std::move(method)));
    }

private:
    Container& container_;
};

}  // namespace platform
