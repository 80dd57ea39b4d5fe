// The dispatch fast path: a member called with arguments that already have the declared types,
// by value or by a reference to that type (VT_BYREF|type, or VT_BYREF|VT_VARIANT holding it,
// as scripts pass their variables), and no named argument but a property put's value, goes
// straight to the vtable through the interface's typed methods. Every other call is left to
// the platform's invoker.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "component/member_signatures.h"

namespace torvane::component {

// One of an interface's own methods, callable with its arguments held in VARIANTs: slot i
// holds parameter i (of the declared type), and an [out, retval] parameter is written to the
// storage of its VARIANT.
struct FastMethod {
    HRESULT (*call)(IDispatch* self, VARIANT* const* slots);
    bool (*fits)(const MemberSignature& member);  // the description's types are the method's
};

namespace fast_invoke_detail {

// How a C++ parameter type is held in a VARIANT of a given type.
template <class T, class = void>
struct Slot {
    static constexpr bool kKnown = false;
};
template <>
struct Slot<BSTR> {
    static constexpr bool kKnown = true;
    static bool Holds(VARTYPE vt) { return vt == VT_BSTR; }
    static BSTR& Of(VARIANT* v) { return V_BSTR(v); }
};
template <>
struct Slot<SHORT> {  // VARIANT_BOOL is a SHORT too
    static constexpr bool kKnown = true;
    static bool Holds(VARTYPE vt) { return vt == VT_I2 || vt == VT_BOOL; }
    static SHORT& Of(VARIANT* v) { return V_I2(v); }
};
template <>
struct Slot<LONG> {
    static constexpr bool kKnown = true;
    static bool Holds(VARTYPE vt) { return vt == VT_I4; }
    static LONG& Of(VARIANT* v) { return V_I4(v); }
};
template <>
struct Slot<IDispatch*> {
    static constexpr bool kKnown = true;
    static bool Holds(VARTYPE vt) { return vt == VT_DISPATCH; }
    static IDispatch*& Of(VARIANT* v) { return V_DISPATCH(v); }
};
template <class E>  // the library's enumerations, numbers of type LONG
struct Slot<E, std::enable_if_t<std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, LONG>>> {
    static constexpr bool kKnown = true;
    static bool Holds(VARTYPE vt) { return vt == VT_I4; }
    static LONG& Of(VARIANT* v) { return V_I4(v); }
};

// A parameter of the method: an input read from its slot (BSTR and IDispatch* are inputs),
// or the result, a pointer to a held type, written to its slot.
template <class T, bool Out = std::is_pointer_v<T> && !Slot<T>::kKnown>
struct Param {
    static constexpr bool kOut = false;
    static constexpr bool kKnown = Slot<T>::kKnown;
    using Local = T;
    static Local Load(VARIANT* v) { return static_cast<T>(Slot<T>::Of(v)); }
    static T Pass(Local& local) { return local; }
    static void Store(const Local&, VARIANT*) {}
    static bool Holds(VARTYPE vt) { return Slot<T>::Holds(vt); }
};
template <class P>
struct Param<P, true> {
    using T = std::remove_pointer_t<P>;
    using Stored = std::remove_reference_t<decltype(Slot<T>::Of(nullptr))>;
    static constexpr bool kOut = true;
    static constexpr bool kKnown = Slot<T>::kKnown && !std::is_same_v<T, IDispatch*>;
    using Local = T;
    static Local Load(VARIANT*) { return T{}; }
    static P Pass(Local& local) { return &local; }
    static void Store(const Local& local, VARIANT* v) { Slot<T>::Of(v) = static_cast<Stored>(local); }
    static bool Holds(VARTYPE vt) { return Slot<T>::Holds(vt); }
};

template <class M>
struct Method;
template <class C, class... A>
struct Method<HRESULT (__stdcall C::*)(A...)> {
    static constexpr size_t kCount = sizeof...(A);
    static constexpr bool kKnown = (Param<A>::kKnown && ...);
    // Only the last parameter may be the result.
    static constexpr bool kShape = [] {
        constexpr bool out[] = {Param<A>::kOut..., false};
        for (size_t i = 0; i + 1 < kCount; ++i)
            if (out[i]) return false;
        return true;
    }();
    static constexpr bool kHasResult = kCount > 0 && [] {
        constexpr bool out[] = {Param<A>::kOut..., false};
        return out[kCount - 1];
    }();

    template <auto F, size_t... I>
    static HRESULT CallWith(IDispatch* self, VARIANT* const* slots, std::index_sequence<I...>) {
        std::tuple<typename Param<A>::Local...> locals{Param<A>::Load(slots[I])...};
        const HRESULT hr = (static_cast<C*>(self)->*F)(Param<A>::Pass(std::get<I>(locals))...);
        (Param<A>::Store(std::get<I>(locals), slots[I]), ...);
        return hr;
    }
    template <size_t... I>
    static bool Fits(const MemberSignature& m, std::index_sequence<I...>) {
        if (!kKnown || !kShape || !m.result_known) return false;
        if (m.inputs.size() + (m.result != VT_EMPTY ? 1 : 0) != kCount) return false;
        if ((m.result != VT_EMPTY) != kHasResult) return false;
        return (Param<A>::Holds(I < m.inputs.size() ? m.inputs[I].vt : m.result) && ...);
    }
};

}  // namespace fast_invoke_detail

template <auto F>
constexpr FastMethod Fast() {
    using M = fast_invoke_detail::Method<decltype(F)>;
    return {[](IDispatch* self, VARIANT* const* slots) {
                return M::template CallWith<F>(self, slots, std::make_index_sequence<M::kCount>());
            },
            [](const MemberSignature& m) { return M::Fits(m, std::make_index_sequence<M::kCount>()); }};
}

// The interface's own methods in vtable order, after IUnknown and IDispatch; specialised for
// each dual interface (vtable_methods.h).
template <class Itf>
struct VtableMethods;

// Calls the member straight through methods when the call qualifies, with the answer the
// platform's invoker would give in status; false leaves the call to the platform's invoker.
bool TryFastInvoke(IDispatch* self, std::span<const FastMethod> methods, const MemberSignature& member,
                   DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep, HRESULT& status) noexcept;

// For tests, the way late-bound calls go: the fast path where it applies (the default), always
// the platform's invoker, or the platform's invoker without the arguments converted beforehand.
enum class DispatchPath { Any, Platform, PlatformUnaided };
void ForceDispatchPath(DispatchPath path) noexcept;
DispatchPath ForcedDispatchPath() noexcept;

}  // namespace torvane::component
