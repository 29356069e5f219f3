#pragma once

#include "engine/registry/TypeRegistry.h"
#include "foundation/errors/ArgumentNullError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorbex::Tools::Class {

// XML text of plain objects. A type is described by its registration in Engine::TypeRegistry: the element is the
// type's short name and holds one element per public instance field or property that can be both read and
// written (base class members first). Member values are texts (std::string, or std::optional<std::string> where
// null is left out), flags, 32/64-bit integers and floating-point numbers.
class SerializeUtils {
public:
    template <class T>
    static std::string XmlSerialize(const std::shared_ptr<T>& obj) {
        return XmlSerialize(obj.get());
    }
    template <class T>
    static std::string XmlSerialize(const T* obj) {
        if (!obj) throw ArgumentNullError("obj");
        return Write(TypeOf<T>(), const_cast<void*>(static_cast<const void*>(obj)));
    }

    // Null for a text that does not read as a T (malformed XML, another root element, a value of the wrong form).
    template <class T>
    static std::shared_ptr<T> XmlDeserialize(const std::optional<std::string>& xml) {
        if (!xml) throw ArgumentNullError("xml");
        const Engine::TypeInfo& type = TypeOf<T>();
        std::shared_ptr<void> read = Read(type, *xml);
        return read ? std::static_pointer_cast<T>(read) : nullptr;
    }

private:
    template <class T>
    static const Engine::TypeInfo& TypeOf() {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find<T>();
        if (!type) throw std::logic_error("a type must be registered to be written as XML");
        return *type;
    }

    static std::string Write(const Engine::TypeInfo& type, void* instance);
    static std::shared_ptr<void> Read(const Engine::TypeInfo& type, std::string_view xml);
};

} // namespace Vorbex::Tools::Class
