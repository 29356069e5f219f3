/*
 * Answers questions about one registered type by walking the links to its base class and
 * interfaces. Assignability and casting follow both kinds of link recursively, while subclass
 * tests and member lookup climb the base chain alone. The queries change nothing, so the links and
 * members must be in place before they are asked.
 */
#include "engine/registry/TypeInfo.h"

namespace Engine {

std::string_view TypeInfo::Name() const {
    std::string_view name = fullName_;
    const auto dot = name.rfind('.');
    // For "Engine.Vector2" the dot is at 6, so substr(7) gives "Vector2"; a name without a dot
    // comes back whole. The view points into fullName_ and must not outlive this object.
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

std::vector<const TypeInfo*> TypeInfo::Interfaces() const {
    std::vector<const TypeInfo*> result;
    result.reserve(interfaces_.size());
    for (const auto& parent : interfaces_) result.push_back(parent.type);
    return result;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
    if (this == &target) return true;
    if (base_.type && base_.type->IsAssignableTo(target)) return true;
    for (const auto& parent : interfaces_) {
        if (parent.type->IsAssignableTo(target)) return true;
    }
    return false;
}

std::int64_t TypeInfo::EnumValue(const std::any& value) const {
    if (!enumValue_) throw std::bad_any_cast();
    return enumValue_(value);
}

bool TypeInfo::IsSubclassOf(const TypeInfo& base) const {
    for (const TypeInfo* type = base_.type; type; type = type->BaseType()) {
        if (type == &base) return true;
    }
    return false;
}

namespace {

bool Selects(const MemberInfo& member, BindingFlags flags) {
    const bool visibility = HasFlag(flags, member.isPublic ? BindingFlags::Public : BindingFlags::NonPublic);
    const bool binding = HasFlag(flags, member.isStatic ? BindingFlags::Static : BindingFlags::Instance);
    return visibility && binding;
}

} // namespace

std::vector<const MemberInfo*> TypeInfo::SelectMembers(MemberKind kind, BindingFlags flags) const {
    std::vector<const MemberInfo*> selected;
    for (const TypeInfo* type = this; type; type = type->BaseType()) {
        for (const MemberInfo& member : type->members_) {
            if (member.kind != kind || !Selects(member, flags)) continue;
            if (type != this && !member.isPublic) continue;
            selected.push_back(&member);
        }
        if (HasFlag(flags, BindingFlags::DeclaredOnly)) break;
    }
    return selected;
}

const MemberInfo* TypeInfo::FindMember(MemberKind kind, std::string_view name, BindingFlags flags) const {
    // SelectMembers lists the most derived type first, so a member that reuses a base member's
    // name is found before it.
    for (const MemberInfo* member : SelectMembers(kind, flags)) {
        if (member->name == name) return member;
    }
    return nullptr;
}

std::shared_ptr<void> TypeInfo::CreateInstance() const {
    if (!CanCreate()) return nullptr;
    return factory_();
}

void* TypeInfo::CastTo(void* instance, const TypeInfo& target) const {
    if (!instance) return nullptr;
    if (this == &target) return instance;
    if (base_.type) {
        // The cast moves the pointer to the parent subobject, whose address can differ under
        // multiple inheritance, so the recursion needs the adjusted pointer together with that
        // parent's TypeInfo. Null means this branch does not reach the target, and the search goes
        // on with the interfaces.
        if (void* found = base_.type->CastTo(base_.cast(instance), target)) return found;
    }
    for (const auto& parent : interfaces_) {
        if (void* found = parent.type->CastTo(parent.cast(instance), target)) return found;
    }
    return nullptr;
}

} // namespace Engine
