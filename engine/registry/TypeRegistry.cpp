#include "engine/registry/TypeRegistry.h"

#include <map>
#include <unordered_map>

namespace Engine {

namespace {

struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> ordered;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

TypeInfo& TypeRegistry::Add(std::string fullName, std::type_index type, bool isAbstract) {
    auto& registry = State();
    if (fullName.empty()) throw TypeRegistryError("A type needs a full name");
    if (registry.byName.count(fullName)) throw TypeRegistryError("Type registered twice: " + fullName);
    if (auto found = registry.byType.find(type); found != registry.byType.end()) {
        throw TypeRegistryError("C++ type of " + fullName + " already registered as " + found->second->FullName());
    }
    std::unique_ptr<TypeInfo> info(new TypeInfo(std::move(fullName), type, registry.ordered.size()));
    info->isAbstract_ = isAbstract;
    TypeInfo& added = *info;
    registry.byName.emplace(added.FullName(), &added);
    registry.byType.emplace(type, &added);
    registry.ordered.push_back(&added);
    registry.owned.push_back(std::move(info));
    return added;
}

const TypeInfo& TypeRegistry::RequireRegistered(std::type_index type) {
    const TypeInfo* found = Find(type);
    if (!found) throw TypeRegistryError("Register the base and interfaces of a type before it");
    return *found;
}

void TypeRegistry::SetBase(TypeInfo& info, const TypeInfo& base, TypeInfo::Upcast cast) {
    if (info.base_.type) throw TypeRegistryError(info.FullName() + " already has a base class");
    info.base_ = {&base, cast};
}

void TypeRegistry::AddInterface(TypeInfo& info, const TypeInfo& parent, TypeInfo::Upcast cast) {
    for (const auto& existing : info.interfaces_) {
        if (existing.type == &parent) return;
    }
    info.interfaces_.push_back({&parent, cast});
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    auto& byName = State().byName;
    auto found = byName.find(fullName);
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = State().byType;
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return State().ordered; }

std::vector<const TypeInfo*> TypeRegistry::AssignableTo(const TypeInfo& target) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : State().ordered) {
        if (type->IsAssignableTo(target)) result.push_back(type);
    }
    return result;
}

void TypeRegistry::ResetForTests() { State() = Registry(); }

} // namespace Engine
