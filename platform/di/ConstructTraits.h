#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

namespace platform::detail {

// The parameter types of a member function, as a tuple.
template <class MemberFunction>
struct MemberFunctionParams;
template <class C, class R, class... P>
struct MemberFunctionParams<R (C::*)(P...)> {
    using Type = std::tuple<P...>;
};
template <class C, class R, class... P>
struct MemberFunctionParams<R (C::*)(P...) noexcept> {
    using Type = std::tuple<P...>;
};

// A class is injected when it has one public, non-template member function named Construct.
template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

template <class T>
using ConstructParams = typename MemberFunctionParams<decltype(&T::Construct)>::Type;

// Detects a member named Construct that HasConstruct cannot take the address of (private, overloaded
// or a template): the name is ambiguous in a class that also inherits a visible Construct.
struct ConstructProbe {
    void Construct();
};
template <class T>
struct ConstructProbeOf : T, ConstructProbe {};
template <class T>
concept NamesConstruct = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &ConstructProbeOf<T>::Construct;
};

template <class T>
struct IsPointerVector : std::false_type {};
template <class X>
struct IsPointerVector<std::vector<X*>> : std::true_type {};

// How a resolved Construct parameter of type P is held until the call.
template <class P>
using StoredArg = std::conditional_t<IsPointerVector<std::remove_cvref_t<P>>::value, std::remove_cvref_t<P>,
                                     std::conditional_t<std::is_pointer_v<std::remove_cv_t<P>>, std::remove_cv_t<P>, P>>;

template <class P>
inline constexpr bool IsResolvableParam =
    IsPointerVector<std::remove_cvref_t<P>>::value
        ? !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>)&&!std::is_rvalue_reference_v<P>
        : std::is_lvalue_reference_v<P> || std::is_pointer_v<std::remove_cv_t<P>>;

}  // namespace platform::detail
