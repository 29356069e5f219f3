#pragma once

#include "engine/registry/MemberInfo.h"
#include "engine/registry/MemberValue.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistryError.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// The types that code finds "among the loaded code" and by name. Every type is added explicitly, once, from the
// composition root, under its full name, with its base class and interfaces registered before it:
//
//   TypeRegistry::Register<IAdsProvider>("Vorbex.Services.Monetization.Ads.Provider.IAdsProvider").AsInterface();
//   TypeRegistry::Register<ApplovinProvider>("Vorbex....ApplovinProvider").Interface<IAdsProvider>();
//
// Register before anything looks types up: lookups do not lock, so after start-up they are safe from any thread
// as long as nothing registers any more.
//
// Always known, and not listed by All(): the built-in types "System.Int32", "System.UInt32", "System.Int64",
// "System.Single" (float), "System.Double", "System.Boolean", "System.String" (std::string), "System.Void",
// and the engine's "Engine.Vector2" and "Engine.Vector3". A list of T (std::vector<T>) is the constructed type
// "System.Collections.Generic.List[" + T's full name + "]", an optional T "System.Nullable[" + T's full name + "]";
// both are added the first time a registration names them (ListOf, OptionalOf, a member of that type, TypeOf), so
// name them at start-up too. A text that may be null (std::optional<std::string>) is a "System.String".
class TypeRegistry {
public:
    static constexpr std::string_view kListName = "System.Collections.Generic.List";
    static constexpr std::string_view kOptionalName = "System.Nullable";

    template <class T>
    class Builder {
    public:
        // The base class (at most one; interfaces go through Interface).
        template <class B>
        Builder& Base() {
            static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "T must derive from the base");
            TypeRegistry::SetBase(*info_, RequireRegistered(typeid(B)), &Upcast<B>);
            return *this;
        }
        template <class I>
        Builder& Interface() {
            static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "T must implement the interface");
            TypeRegistry::AddInterface(*info_, RequireRegistered(typeid(I)), &Upcast<I>);
            return *this;
        }
        Builder& AsInterface() {
            info_->isInterface_ = true;
            info_->factory_ = nullptr;
            return *this;
        }
        // Abstract in the system's terms even when the C++ class is not.
        Builder& Abstract() {
            info_->isAbstract_ = true;
            return *this;
        }
        // Replaces the default factory (make_shared<T>() when T is default-constructible); an empty one removes it.
        template <class F>
        Builder& Factory(F&& factory) {
            if constexpr (std::is_null_pointer_v<std::remove_cvref_t<F>>) {
                info_->factory_ = nullptr;
            } else {
                info_->factory_ = [f = std::forward<F>(factory)]() -> std::shared_ptr<void> {
                    std::shared_ptr<T> created = f();
                    return created;
                };
            }
            return *this;
        }
        Builder& Member(MemberInfo member) {
            member.declaringType = info_;
            info_->members_.push_back(std::move(member));
            return *this;
        }

        // A data member; its type is named from the registry.
        template <class M, class C>
            requires std::is_base_of_v<C, T>
        Builder& Field(std::string name, M C::*member, bool isPublic = true) {
            MemberInfo info = Describe<M>(MemberKind::Field, std::move(name), isPublic, false);
            info.get = [member](void* instance) { return MemberValue<M>::ToAny(static_cast<T*>(instance)->*member); };
            info.set = [member](void* instance, const std::any& value) {
                static_cast<T*>(instance)->*member = MemberValue<M>::FromAny(value);
            };
            return Member(std::move(info));
        }
        template <class M>
        Builder& StaticField(std::string name, M* variable, bool isPublic = true) {
            MemberInfo info = Describe<M>(MemberKind::Field, std::move(name), isPublic, true);
            info.get = [variable](void*) { return MemberValue<M>::ToAny(*variable); };
            info.set = [variable](void*, const std::any& value) { *variable = MemberValue<M>::FromAny(value); };
            return Member(std::move(info));
        }
        // A read-only property: `getter(T&)` gives its value.
        template <class Get>
        Builder& Property(std::string name, Get getter, bool isPublic = true) {
            using R = std::remove_cvref_t<std::invoke_result_t<Get&, T&>>;
            MemberInfo info = Describe<R>(MemberKind::Property, std::move(name), isPublic, false);
            info.get = [getter](void* instance) { return MemberValue<R>::ToAny(getter(*static_cast<T*>(instance))); };
            return Member(std::move(info));
        }
        // A property that can be written: `setter(T&, value)`.
        template <class Get, class Set>
            requires std::is_invocable_v<Set&, T&, std::remove_cvref_t<std::invoke_result_t<Get&, T&>>>
        Builder& Property(std::string name, Get getter, Set setter, bool isPublic = true) {
            using R = std::remove_cvref_t<std::invoke_result_t<Get&, T&>>;
            Property(std::move(name), std::move(getter), isPublic);
            info_->members_.back().set = [setter](void* instance, const std::any& value) {
                setter(*static_cast<T*>(instance), MemberValue<R>::FromAny(value));
            };
            return *this;
        }
        // A method without parameters, `method(T&)`; a void one gives an empty value.
        template <class F>
        Builder& Method(std::string name, F method, bool isPublic = true) {
            using R = std::invoke_result_t<F&, T&>;
            MemberInfo info = Describe<std::remove_cvref_t<R>>(MemberKind::Method, std::move(name), isPublic, false);
            info.invoke = [method](void* instance) {
                return Call(method, *static_cast<T*>(instance));
            };
            return Member(std::move(info));
        }
        template <class F>
        Builder& StaticMethod(std::string name, F method, bool isPublic = true) {
            using R = std::invoke_result_t<F&>;
            MemberInfo info = Describe<std::remove_cvref_t<R>>(MemberKind::Method, std::move(name), isPublic, true);
            info.invoke = [method](void*) { return Call(method); };
            return Member(std::move(info));
        }
        const TypeInfo& Info() const { return *info_; }

    private:
        friend class TypeRegistry;
        explicit Builder(TypeInfo& info) : info_(&info) {}

        template <class B>
        static void* Upcast(void* instance) {
            return static_cast<B*>(static_cast<T*>(instance));
        }

        template <class M>
        static MemberInfo Describe(MemberKind kind, std::string name, bool isPublic, bool isStatic) {
            MemberInfo info;
            info.kind = kind;
            info.name = std::move(name);
            info.typeName = NameOf<M>();
            info.isPublic = isPublic;
            info.isStatic = isStatic;
            return info;
        }

        template <class F, class... Args>
        static std::any Call(F& method, Args&... args) {
            using R = std::invoke_result_t<F&, Args&...>;
            if constexpr (std::is_void_v<R>) {
                method(args...);
                return std::any();
            } else {
                return MemberValue<std::remove_cvref_t<R>>::ToAny(method(args...));
            }
        }

        TypeInfo* info_;
    };

    template <class T>
    static Builder<T> Register(std::string fullName) {
        static_assert(std::is_class_v<T> || std::is_enum_v<T>, "only classes and enumerations are registered");
        TypeInfo& info = Add(std::move(fullName), typeid(T), std::is_abstract_v<T>);
        if constexpr (std::is_enum_v<T>) {
            info.isEnum_ = true;
            info.enumValue_ = [](const std::any& value) {
                return static_cast<std::int64_t>(std::any_cast<T>(value));
            };
        }
        info.isEngineObject_ = std::is_base_of_v<Object, T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.factory_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        }
        return Builder<T>(info);
    }

    // The constructed list of `E` (its element type known first), added on first use.
    template <class E>
    static const TypeInfo& ListOf() {
        return Constructed(typeid(std::vector<E>), TypeInfo::Construct::List, RequireNamed<E>());
    }
    template <class V>
    static const TypeInfo& OptionalOf() {
        return Constructed(typeid(std::optional<V>), TypeInfo::Construct::Optional, RequireNamed<V>());
    }

    // The registry's type for values of C++ type M: a handle or shared pointer stands for the class it points at,
    // a list or optional for its constructed type (added on first use); null when M is unknown.
    template <class M>
    static const TypeInfo* TypeOf() {
        if constexpr (std::is_same_v<M, std::optional<std::string>>) {
            return Find<std::string>();
        } else if constexpr (IsTemplateOf<M, std::optional>::value) {
            return &OptionalOf<typename M::value_type>();
        } else if constexpr (IsTemplateOf<M, std::vector>::value) {
            return &ListOf<typename M::value_type>();
        } else if constexpr (IsTemplateOf<M, Ref>::value || IsTemplateOf<M, std::shared_ptr>::value) {
            return Find<typename PointeeOf<M>::type>();
        } else {
            return Find<M>();
        }
    }
    // TypeOf's full name; empty when M is unknown.
    template <class M>
    static std::string NameOf() {
        const TypeInfo* type = TypeOf<M>();
        return type ? type->FullName() : std::string();
    }

    // Null when nothing of that name (or type) was registered.
    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of the object's runtime (most derived) class; null when that class is not registered.
    template <class T>
    static const TypeInfo* FindOf(const T& object) {
        static_assert(std::is_polymorphic_v<T>, "the runtime type is only known for polymorphic classes");
        return Find(std::type_index(typeid(object)));
    }

    // Every type the composition root registered, in registration order.
    static const std::vector<const TypeInfo*>& All();
    // Every type assignable to `target` (itself included), in registration order.
    static std::vector<const TypeInfo*> AssignableTo(const TypeInfo& target);
    template <class T>
    static std::vector<const TypeInfo*> AssignableTo() {
        return AssignableTo(RequireRegistered(typeid(T)));
    }

    // A new instance of `type` seen as a `Base`; null when the type cannot be created or is not a `Base`.
    template <class Base>
    static std::shared_ptr<Base> Create(const TypeInfo& type) {
        const TypeInfo* target = Find<Base>();
        if (!target || !type.IsAssignableTo(*target)) return nullptr;
        std::shared_ptr<void> instance = type.CreateInstance();
        if (!instance) return nullptr;
        auto* base = static_cast<Base*>(type.CastTo(instance.get(), *target));
        return std::shared_ptr<Base>(std::move(instance), base);
    }

    static void ResetForTests();

private:
    struct Storage;

    template <class M, template <class...> class Template>
    struct IsTemplateOf : std::false_type {};
    template <template <class...> class Template, class... Args>
    struct IsTemplateOf<Template<Args...>, Template> : std::true_type {};
    template <class M>
    struct PointeeOf {
        using type = std::remove_cv_t<typename M::element_type>;
    };
    template <class C>
    struct PointeeOf<Ref<C>> {
        using type = std::remove_cv_t<C>;
    };

    template <class E>
    static const TypeInfo& RequireNamed() {
        const TypeInfo* type = TypeOf<E>();
        if (!type) throw TypeRegistryError("Register the type of a list's elements or an optional's value first");
        return *type;
    }

    static Storage& State();
    static void AddBuiltIns(Storage& storage);
    static TypeInfo& AddTo(Storage& storage, std::string fullName, std::type_index type, bool listed);
    static TypeInfo& Add(std::string fullName, std::type_index type, bool isAbstract);
    static const TypeInfo& Constructed(std::type_index type, TypeInfo::Construct construct, const TypeInfo& argument);
    static const TypeInfo& RequireRegistered(std::type_index type);
    static void SetBase(TypeInfo& info, const TypeInfo& base, TypeInfo::Upcast cast);
    static void AddInterface(TypeInfo& info, const TypeInfo& parent, TypeInfo::Upcast cast);
};

} // namespace Engine
