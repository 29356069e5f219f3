#pragma once

#include "engine/registry/MemberInfo.h"

#include <cstddef>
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
// to create one, and its members. Created and filled only by TypeRegistry.
class TypeInfo {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    // With namespace, e.g. "Vorbex.Services.Monetization.Ads.Provider.IAdsProvider".
    const std::string& FullName() const { return fullName_; }
    // The part after the last '.'.
    std::string_view Name() const;
    std::type_index CppType() const { return cppType_; }
    // Position in registration order.
    std::size_t Index() const { return index_; }

    bool IsInterface() const { return isInterface_; }
    // Interfaces are always abstract.
    bool IsAbstract() const { return isAbstract_ || isInterface_; }
    const TypeInfo* BaseType() const { return base_.type; }
    // The interfaces this type names itself, in the order they were added (not those it inherits).
    std::vector<const TypeInfo*> Interfaces() const;

    // True for the type itself, its base classes and every interface reached through them, transitively.
    bool IsAssignableTo(const TypeInfo& target) const;

    bool CanCreate() const { return !IsAbstract() && static_cast<bool>(factory_); }
    // A new instance (pointing at this type's object), or null when the type cannot be created.
    std::shared_ptr<void> CreateInstance() const;

    // From an object of this type to its `target` part (a base or interface); null when not assignable.
    void* CastTo(void* instance, const TypeInfo& target) const;

    const std::vector<MemberInfo>& Members() const { return members_; }

private:
    friend class TypeRegistry;

    using Upcast = void* (*)(void*);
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
    Parent base_;
    std::vector<Parent> interfaces_;
    Factory factory_;
    std::vector<MemberInfo> members_;
};

} // namespace Engine
