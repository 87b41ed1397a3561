#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

namespace platform {

class Container;

// Makes products from run-time arguments plus whatever its method resolves from the container that
// holds the factory's binding. Bound with Container::BindFactory.
template <class Product, class... Args>
class Factory {
public:
    using Method = std::function<Product(Container&, Args...)>;

    Factory(Container& container, Method method) : container_(container), method_(std::move(method)) {
        if (!method_) throw std::invalid_argument("Factory: the method is empty");
    }
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    Product Create(Args... args) { return method_(container_, std::forward<Args>(args)...); }

private:
    Container& container_;
    Method method_;
};

}  // namespace platform
