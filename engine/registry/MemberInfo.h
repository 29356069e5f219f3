#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>

namespace Engine {

class TypeInfo;

enum class MemberKind { Field, Property, Method };

// One field, property or parameterless method of a registered type, for tools that inspect live objects.
// `instance` points at an object of the type that declares the member (TypeInfo::CastTo gets there from a
// derived object); it is null for static members. An accessor the member lacks is left empty. Values travel as
// MemberValue describes.
struct MemberInfo {
    MemberKind kind = MemberKind::Field;
    std::string name;
    const TypeInfo* declaringType = nullptr; // set when the member is added to its type
    std::string typeName; // full name of the member's type (of the result, for a method)
    bool isPublic = true;
    bool isStatic = false;
    std::function<std::any(void* instance)> get;
    std::function<void(void* instance, const std::any& value)> set;
    std::function<std::any(void* instance)> invoke;
};

// The member of a data field read and written through a member pointer.
template <class T, class M>
MemberInfo FieldMember(std::string name, M T::*member, bool isPublic = true) {
    MemberInfo info;
    info.name = std::move(name);
    info.isPublic = isPublic;
    info.get = [member](void* instance) { return std::any(static_cast<T*>(instance)->*member); };
    info.set = [member](void* instance, const std::any& value) {
        static_cast<T*>(instance)->*member = std::any_cast<M>(value);
    };
    return info;
}

} // namespace Engine
