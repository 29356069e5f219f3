#include "engine/registry/TypeInfo.h"

namespace Engine {

std::string_view TypeInfo::Name() const {
    std::string_view name = fullName_;
    const auto dot = name.rfind('.');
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

std::shared_ptr<void> TypeInfo::CreateInstance() const {
    if (!CanCreate()) return nullptr;
    return factory_();
}

void* TypeInfo::CastTo(void* instance, const TypeInfo& target) const {
    if (!instance) return nullptr;
    if (this == &target) return instance;
    if (base_.type) {
        if (void* found = base_.type->CastTo(base_.cast(instance), target)) return found;
    }
    for (const auto& parent : interfaces_) {
        if (void* found = parent.type->CastTo(parent.cast(instance), target)) return found;
    }
    return nullptr;
}

} // namespace Engine
