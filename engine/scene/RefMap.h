#pragma once

#include "engine/scene/Ref.h"

#include <unordered_map>

namespace Engine {

// From the objects of an instantiated tree (game objects and components) to their copies. Refs inside the copied
// components are remapped through it automatically; Component::RemapReferences gets it for anything else.
class RefMap {
public:
    void Add(const Object* source, Object* clone) { map_[source] = clone; }
    // The copy of `source`, or nullptr when it is not part of the copied tree.
    Object* Find(const Object* source) const {
        auto found = map_.find(source);
        return found == map_.end() ? nullptr : found->second;
    }
    // The copy of `source` when it has one, else `source` itself.
    template <class T>
    T* Map(T* source) const {
        Object* clone = Find(source);
        return clone ? dynamic_cast<T*>(clone) : source;
    }
    // Points `ref` at the copy of its object when there is one.
    template <class T>
    void Remap(Ref<T>& ref) const {
        Ref<T>::Remap(&ref, *this);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

} // namespace Engine
