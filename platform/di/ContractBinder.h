#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/di/Container.h"
#include "platform/di/ScopeBinder.h"

namespace platform {

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Callables that may be empty: std::function and function pointers.
template <class T>
struct CanBeEmpty : std::is_pointer<T> {};
template <class Signature>
struct CanBeEmpty<std::function<Signature>> : std::true_type {};

}  // namespace detail

// The first step of Container::Bind<Contracts...>(): where the bound objects come from.
template <class... Contracts>
class [[nodiscard]] ContractBinder {
public:
    explicit ContractBinder(Container& container) : container_(container) {}

    // Instances of Impl, default-constructed and then injected.
    template <class Impl>
    ScopeBinder<Impl, Contracts...> To() {
        static_assert((std::is_convertible_v<Impl*, Contracts*> && ...), "To<Impl>: Impl must derive from every contract");
        static_assert(std::is_default_constructible_v<Impl>,
                      "To<Impl>: Impl must be default-constructible; it takes its dependencies through Construct");
        return ScopeBinder<Impl, Contracts...>(
            container_,
            [](Container& owner) -> std::shared_ptr<void> {
                auto object = std::make_shared<Impl>();
                owner.Inject(*object);
                return object;
            },
            true);
    }

    // Bind<Impl>().AsSingle() is Bind<Impl>().To<Impl>().AsSingle().
    void AsSingle() requires(sizeof...(Contracts) == 1) { To<Contracts...>().AsSingle(); }

    void AsTransient() requires(sizeof...(Contracts) == 1) { To<Contracts...>().AsTransient(); }

    // An object that the caller keeps alive; the container neither owns nor injects it.
    template <class T>
    void FromInstance(T& instance) {
        static_assert((std::is_convertible_v<T*, Contracts*> && ...), "FromInstance: the object must derive from every contract");
        T* object = std::addressof(instance);
        (container_.AddGetter(Container::Key<Contracts>(), [object]() -> void* { return Container::AsContract<Contracts>(object); }), ...);
    }

    // An object that the container shares ownership of; it is not injected.
    template <class T>
    void FromInstance(std::shared_ptr<T> instance) {
        static_assert((std::is_convertible_v<T*, Contracts*> && ...), "FromInstance: the object must derive from every contract");
        if (!instance) throw std::invalid_argument("FromInstance: the instance of " + TypeName<T>() + " is null");
        (container_.AddGetter(Container::Key<Contracts>(),
                              [instance]() -> void* { return Container::AsContract<Contracts>(instance.get()); }),
         ...);
    }

    // Objects returned by `std::shared_ptr<T> method(Container&)`, called with the binding's container.
    // The result is not injected; returning null is an InjectionError at resolve time.
    template <class Method>
    auto FromMethod(Method method) {
        using Result = std::invoke_result_t<Method&, Container&>;
        static_assert(detail::IsSharedPtr<Result>::value, "FromMethod needs a method returning std::shared_ptr<T>");
        using Made = typename Result::element_type;
        static_assert((std::is_convertible_v<Made*, Contracts*> && ...), "FromMethod: the result must derive from every contract");
        if constexpr (detail::CanBeEmpty<Method>::value) {
            if (!method) throw std::invalid_argument("FromMethod: the method for " + TypeName<Made>() + " is empty");
        }
        return ScopeBinder<Made, Contracts...>(
            container_, [method = std::move(method)](Container& owner) mutable -> std::shared_ptr<void> { return method(owner); }, false);
    }

    // The T on the root of a new instance of the prefab, injected from the binding's container.
    // The instance's game object owns it. Needs GameObject.h where it is used.
    template <class T>
    auto FromComponentInNewPrefab(std::string prefab) {
        static_assert((std::is_convertible_v<T*, Contracts*> && ...), "FromComponentInNewPrefab: T must derive from every contract");
        return ScopeBinder<T, Contracts...>(
            container_,
            [prefab = std::move(prefab)](Container& owner) -> std::shared_ptr<void> {
                T& component = owner.template InstantiatePrefabForComponentForLife<T>(prefab);
                return std::shared_ptr<void>(&component, [](void*) {});
            },
            false);
    }

private:
    Container& container_;
};

}  // namespace platform
