#pragma once

#include "engine/registry/BindingFlags.h"
#include "engine/registry/MemberInfo.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class TypeRegistry;

// What the registry knows of one type: its full name, its base class and interfaces, whether it is abstract, how
// to create one, what kind of type it is, and its members. Created and filled only by TypeRegistry.
class TypeInfo {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    // With namespace, e.g. "Vorbex.Services.Monetization.Ads.Provider.IAdsProvider".
    const std::string& FullName() const { return fullName_; }
    // The part after the last '.'.
    std::string_view Name() const;
    std::type_index CppType() const { return cppType_; }
    // Position in registration order; SIZE_MAX for the built-in and constructed types, which All() leaves out.
    std::size_t Index() const { return index_; }

    bool IsEnum() const { return isEnum_; }
    // The number of an enumeration value of this type; std::bad_any_cast for anything else.
    std::int64_t EnumValue(const std::any& value) const;
    // The engine's base object class or a class derived from it.
    bool IsEngineObject() const { return isEngineObject_; }
    // A list type made from the generic list and an element type; a class derived from one is not.
    bool IsList() const { return construct_ == Construct::List; }
    // An optional value of another type (GenericArgument).
    bool IsOptional() const { return construct_ == Construct::Optional; }
    // The element type of a list, the value type of an optional; null otherwise.
    const TypeInfo* GenericArgument() const { return argument_; }

    bool IsInterface() const { return isInterface_; }
    // Interfaces are always abstract.
    bool IsAbstract() const { return isAbstract_ || isInterface_; }
    const TypeInfo* BaseType() const { return base_.type; }
    // The interfaces this type names itself, in the order they were added (not those it inherits).
    std::vector<const TypeInfo*> Interfaces() const;

    // True for the type itself, its base classes and every interface reached through them, transitively.
    bool IsAssignableTo(const TypeInfo& target) const;
    // True for a strict base class (not the type itself, not an interface).
    bool IsSubclassOf(const TypeInfo& base) const;

    bool CanCreate() const { return !IsAbstract() && static_cast<bool>(factory_); }
    // A new instance (pointing at this type's object), or null when the type cannot be created.
    std::shared_ptr<void> CreateInstance() const;

    // From an object of this type to its `target` part (a base or interface); null when not assignable.
    void* CastTo(void* instance, const TypeInfo& target) const;

    // The members this type declares, in the order they were added.
    const std::vector<MemberInfo>& Members() const { return members_; }
    // The members of `kind` that `flags` selects: this type's own in order, then (without DeclaredOnly) the
    // public ones of each base class in turn.
    std::vector<const MemberInfo*> SelectMembers(MemberKind kind, BindingFlags flags) const;
    // The first of those named `name`; null when there is none.
    const MemberInfo* FindMember(MemberKind kind, std::string_view name, BindingFlags flags) const;

private:
    friend class TypeRegistry;

    using Upcast = void* (*)(void*);
    enum class Construct { None, List, Optional };
    struct Parent {
        const TypeInfo* type = nullptr;
        Upcast cast = nullptr;
    };

    TypeInfo(std::string fullName, std::type_index cppType, std::size_t index)
        : fullName_(std::move(fullName)), cppType_(cppType), index_(index) {}

    std::string fullName_;
    std::type_index cppType_;
    std::size_t index_;
    bool isInterface_ = false;
    bool isAbstract_ = false;
    bool isEnum_ = false;
    std::int64_t (*enumValue_)(const std::any&) = nullptr;
    bool isEngineObject_ = false;
    Construct construct_ = Construct::None;
    const TypeInfo* argument_ = nullptr;
    Parent base_;
    std::vector<Parent> interfaces_;
    Factory factory_;
    std::vector<MemberInfo> members_;
};

} // namespace Engine
