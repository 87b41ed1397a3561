#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/ConstructTraits.h"
#include "platform/di/Factory.h"
#include "platform/di/InjectionError.h"
#include "platform/di/Installer.h"
#include "platform/di/TypeName.h"

namespace platform {

template <class... Contracts>
class ContractBinder;
class GameObject;
class Transform;
template <class Made, class... Contracts>
class ScopeBinder;
template <class Product, class... Args>
class FactoryBinder;

// A dependency-injection container. Resolution looks here first, then in the parents.
//
// Everything a binding makes (single and transient instances, objects from FromMethod) is owned by
// the container that holds the binding, made with that container's dependencies, and destroyed with
// it in reverse order of completion, so an object dies before the ones it was given. Transient
// instances therefore live as long as the container; use Instantiate or a Factory to hand objects
// over. FromInstance objects are neither owned nor injected.
//
// A class takes its dependencies through one public `Construct(...)` member; each parameter is
// `X&`, `const X&`, `X*` (a binding is required), `std::vector<X*>` (all bindings, maybe none),
// `Factory<...>&` or `Container&` (the container doing the injection).
//
// A child must not outlive its parent. Not copyable or movable; single-threaded.
class Container {
public:
    using InjectFn = void (*)(void* object, Container& container);

    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return parent_; }
    // Where the prefab instances made for its bindings live (a scene's container: that scene, even when
    // the instance is first asked for while another scene is built); unset, as for the root container,
    // they are kept through scene loads.
    void SetInstanceHome(std::function<void(GameObject&)> home) { instanceHome_ = std::move(home); }
    bool HasChildren() const { return children_ > 0; }

    // Starts a binding of one or more contracts: Bind<I>().To<Impl>().AsSingle().
    template <class... Contracts>
    ContractBinder<Contracts...> Bind() {
        static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract type");
        return ContractBinder<Contracts...>(*this);
    }

    // Binds Factory<Product, Args...>: BindFactory<Product, Args...>().FromMethod(method).
    template <class Product, class... Args>
    FactoryBinder<Product, Args...> BindFactory() {
        return FactoryBinder<Product, Args...>(*this);
    }

    // The one binding of T in the nearest container that has any; throws InjectionError when there is
    // none or more than one.
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(FindOne(Key<T>(), TypeName<T>(), {}));
    }

    // Like Resolve, but null when T is not bound. Two bindings in one container still throw.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(FindOptional(Key<T>(), TypeName<T>()));
    }

    // Every binding of T here and in the parents, nearest container first, in binding order.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> all;
        for (void* object : FindAll(Key<T>())) all.push_back(static_cast<T*>(object));
        return all;
    }

    // A new, injected T that the caller owns.
    template <class T>
    std::unique_ptr<T> Instantiate() {
        static_assert(std::is_default_constructible_v<T>, "Instantiate needs a default-constructible type");
        auto object = std::make_unique<T>();
        Inject(*object);
        return object;
    }

    // A prefab instance (see ObjectBuilder) whose components are injected from this container before
    // they wake; returned awake and not yet started.
    GameObject& InstantiatePrefab(std::string_view prefab, Transform* parent);
    // The T on the root of a new prefab instance; an InjectionError when the root has none.
    // Defined in GameObject.h.
    template <class T>
    T& InstantiatePrefabForComponent(std::string_view prefab, Transform* parent);
    // The same, for an instance that lives as long as this container: it goes to the container's
    // instance home; one made for the application container survives every scene load. Defined in
    // GameObject.h.
    template <class T>
    T& InstantiatePrefabForComponentForLife(std::string_view prefab);

    // Calls object.Construct with resolved arguments; does nothing for a class without Construct.
    // Every argument is resolved before Construct runs.
    template <class T>
    void Inject(T& object) {
        if constexpr (detail::HasConstruct<T>) {
            CallConstruct<0>(object, std::make_index_sequence<std::tuple_size_v<detail::ConstructParams<T>>>{});
        } else {
            static_assert(!detail::NamesConstruct<T>, "Construct must be public, not overloaded and not a template to be injected");
        }
    }

    // Calls object.Construct with the given arguments first and resolved ones for the rest.
    template <class T, class... Args>
    void InjectWithArgs(T& object, Args&&... args) {
        static_assert(detail::HasConstruct<T>, "InjectWithArgs needs a class with a public Construct");
        if constexpr (detail::HasConstruct<T>) {
            constexpr std::size_t given = sizeof...(Args);
            constexpr std::size_t total = std::tuple_size_v<detail::ConstructParams<T>>;
            static_assert(given <= total, "InjectWithArgs got more arguments than Construct takes");
            if constexpr (given <= total) {
                CallConstruct<given>(object, std::make_index_sequence<total - given>{}, std::forward<Args>(args)...);
            }
        }
    }

    // Injects an object known only by address, for code that holds it through a base pointer.
    template <class T>
    static InjectFn InjectorFor() {
        return [](void* object, Container& container) {
            if (object == nullptr) throw std::invalid_argument("Inject: the object of type " + TypeName<T>() + " is null");
            container.Inject(*static_cast<T*>(object));
        };
    }

    // Runs the installers in list order. A null entry is refused before any installer runs.
    void Install(std::span<Installer* const> installers);

    // Makes one installer from the arguments, injects it, and runs it. The container keeps it alive,
    // so bindings may refer to it.
    template <class T, class... A>
    void Install(A&&... args) {
        static_assert(std::is_base_of_v<Installer, T>, "Install<T> needs a class derived from Installer");
        auto installer = std::make_shared<T>(std::forward<A>(args)...);
        Inject(*installer);
        owned_.push_back(installer);
        installer->InstallBindings(*this);
    }

private:
    template <class... Contracts>
    friend class ContractBinder;
    template <class Made, class... Contracts>
    friend class ScopeBinder;

    // Returns the bound object as a pointer to its contract type.
    using Getter = std::function<void*()>;
    using MakeFn = std::function<std::shared_ptr<void>(Container&)>;

    // Makes the instances of one binding, or of every AsSingle binding of one To<Impl> type.
    struct Maker {
        std::string name;
        MakeFn make;
        void* single = nullptr;
    };

    template <class T>
    static std::type_index Key() {
        return typeid(std::remove_cv_t<T>);
    }

    template <class Contract, class Made>
    static void* AsContract(Made* object) {
        return static_cast<void*>(static_cast<Contract*>(object));
    }

    void AddGetter(std::type_index contract, Getter getter);
    std::shared_ptr<Maker> SingleMakerOf(std::type_index type, const std::string& name, MakeFn make);
    void* Single(Maker& maker);
    void* Make(Maker& maker);

    const std::deque<Getter>* NearestGetters(std::type_index contract) const;
    void* FindOne(std::type_index contract, std::string_view name, std::string_view neededBy);
    void* FindOptional(std::type_index contract, std::string_view name);
    std::vector<void*> FindAll(std::type_index contract);

    template <class X>
    X& ResolveFor(std::string_view neededBy) {
        if constexpr (std::is_same_v<X, Container>) {
            return *this;
        } else {
            return *static_cast<X*>(FindOne(Key<X>(), TypeName<X>(), neededBy));
        }
    }

    template <class P>
    detail::StoredArg<P> ResolveArg(std::string_view neededBy) {
        static_assert(detail::IsResolvableParam<P>,
                      "Construct parameters that the container resolves must be X&, const X&, X*, "
                      "std::vector<X*> or Container&; pass other ones to InjectWithArgs");
        using Bare = std::remove_cvref_t<P>;
        if constexpr (detail::IsPointerVector<Bare>::value) {
            return ResolveAll<std::remove_pointer_t<typename Bare::value_type>>();
        } else if constexpr (std::is_pointer_v<Bare>) {
            return &ResolveFor<std::remove_cv_t<std::remove_pointer_t<Bare>>>(neededBy);
        } else {
            return ResolveFor<Bare>(neededBy);
        }
    }

    template <std::size_t Offset, class T, std::size_t... I, class... Given>
    void CallConstruct(T& object, std::index_sequence<I...>, Given&&... given) {
        using Params = detail::ConstructParams<T>;
        // Braces resolve left to right, so the first missing parameter is the one reported.
        std::tuple<detail::StoredArg<std::tuple_element_t<Offset + I, Params>>...> resolved{
            ResolveArg<std::tuple_element_t<Offset + I, Params>>(TypeName<T>())...};
        std::apply([&](auto&&... rest) { object.Construct(std::forward<Given>(given)..., std::forward<decltype(rest)>(rest)...); },
                   std::move(resolved));
    }

    Container* parent_;
    std::function<void(GameObject&)> instanceHome_;
    int children_ = 0;
    std::unordered_map<std::type_index, std::deque<Getter>> getters_;  // deque: elements stay put while bindings are added
    std::unordered_map<std::type_index, std::shared_ptr<Maker>> singleMakers_;
    std::vector<std::shared_ptr<void>> owned_;  // in order of completion
};

}  // namespace platform

#include "platform/di/ContractBinder.h"
#include "platform/di/FactoryBinder.h"
