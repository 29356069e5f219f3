#pragma once

#include "engine/registry/MemberInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistryError.h"

#include <cstddef>
#include <memory>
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
class TypeRegistry {
public:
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
            info_->members_.push_back(std::move(member));
            return *this;
        }
        const TypeInfo& Info() const { return *info_; }

    private:
        friend class TypeRegistry;
        explicit Builder(TypeInfo& info) : info_(&info) {}

        template <class B>
        static void* Upcast(void* instance) {
            return static_cast<B*>(static_cast<T*>(instance));
        }

        TypeInfo* info_;
    };

    template <class T>
    static Builder<T> Register(std::string fullName) {
        static_assert(std::is_class_v<T>, "only classes are registered");
        TypeInfo& info = Add(std::move(fullName), typeid(T), std::is_abstract_v<T>);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.factory_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        }
        return Builder<T>(info);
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

    // Every type, in registration order.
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
    static TypeInfo& Add(std::string fullName, std::type_index type, bool isAbstract);
    static const TypeInfo& RequireRegistered(std::type_index type);
    static void SetBase(TypeInfo& info, const TypeInfo& base, TypeInfo::Upcast cast);
    static void AddInterface(TypeInfo& info, const TypeInfo& parent, TypeInfo::Upcast cast);
};

} // namespace Engine
