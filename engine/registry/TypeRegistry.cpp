/*
 * Keeps the process-wide table of types, findable by full name and by C++ type. Everything lives
 * in one static Storage, filled with the built-in types on first access. New entries go through
 * AddTo, which rejects empty names and duplicates; base and interface links are attached to the
 * entry afterwards. Lookups hand out pointers into this table, valid until a reset replaces it.
 */
#include "engine/registry/TypeRegistry.h"

#include "engine/scene/MathTypes.h"

#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

namespace Engine {

struct TypeRegistry::Storage {
    // Runs while the static in State() is still being initialized, so the storage is passed along
    // by reference: calling State() from here would re-enter that initialization.
    Storage() { AddBuiltIns(*this); }

    // Holds each entry through its own allocation, so addresses stay fixed as the vector grows;
    // the other containers and the links between types are plain pointers to these entries.
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> ordered;
    // std::less<> lets Find search with a string_view without building a std::string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

TypeRegistry::Storage& TypeRegistry::State() {
    static Storage storage;
    return storage;
}

void TypeRegistry::AddBuiltIns(Storage& storage) {
    AddTo(storage, "System.Int32", typeid(std::int32_t), false);
    AddTo(storage, "System.UInt32", typeid(std::uint32_t), false);
    AddTo(storage, "System.Int64", typeid(std::int64_t), false);
    AddTo(storage, "System.Single", typeid(float), false);
    AddTo(storage, "System.Double", typeid(double), false);
    AddTo(storage, "System.Boolean", typeid(bool), false);
    AddTo(storage, "System.String", typeid(std::string), false);
    AddTo(storage, "System.Void", typeid(void), false);
    AddTo(storage, "Engine.Vector2", typeid(Vector2), false);
    AddTo(storage, "Engine.Vector3", typeid(Vector3), false);
}

TypeInfo& TypeRegistry::AddTo(Storage& storage, std::string fullName, std::type_index type, bool listed) {
    if (fullName.empty()) throw TypeRegistryError("A type needs a full name");
    if (storage.byName.count(fullName)) throw TypeRegistryError("Type registered twice: " + fullName);
    if (auto found = storage.byType.find(type); found != storage.byType.end()) {
        throw TypeRegistryError("C++ type of " + fullName + " already registered as " + found->second->FullName());
    }
    // Taken before the push_back below, so it equals the entry's position in `ordered`: the first
    // listed type gets 0, the next 1.
    const std::size_t index = listed ? storage.ordered.size() : std::numeric_limits<std::size_t>::max();
    // TypeInfo's constructor is private and open to this class as a friend, which std::make_unique
    // is not.
    std::unique_ptr<TypeInfo> info(new TypeInfo(std::move(fullName), type, index));
    TypeInfo& added = *info;
    storage.byName.emplace(added.FullName(), &added);
    storage.byType.emplace(type, &added);
    if (listed) storage.ordered.push_back(&added);
    storage.owned.push_back(std::move(info));
    return added;
}

TypeInfo& TypeRegistry::Add(std::string fullName, std::type_index type, bool isAbstract) {
    TypeInfo& added = AddTo(State(), std::move(fullName), type, true);
    added.isAbstract_ = isAbstract;
    return added;
}

const TypeInfo& TypeRegistry::Constructed(std::type_index type, TypeInfo::Construct construct,
                                          const TypeInfo& argument) {
    // A repeated request returns the existing entry; going on to AddTo would throw for the
    // duplicate.
    if (const TypeInfo* found = Find(type)) return *found;
    const std::string_view generic = construct == TypeInfo::Construct::List ? kListName : kOptionalName;
    TypeInfo& added = AddTo(State(), std::string(generic) + "[" + argument.FullName() + "]", type, false);
    added.construct_ = construct;
    added.argument_ = &argument;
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
        // Naming the same interface again is ignored, whereas a second base class throws.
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

// The new Storage already holds fresh built-ins when it is moved in. The old entries are
// destroyed, so TypeInfo pointers, references and Builders obtained earlier dangle after this
// call.
void TypeRegistry::ResetForTests() { State() = Storage(); }

} // namespace Engine
