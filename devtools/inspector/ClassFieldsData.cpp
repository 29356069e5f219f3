/*
 * Holds one named value in one of several typed slots, chosen by the type name kept in _type.
 * Reading and writing both pick the slot through SlotOf, so a value is read back from where it was
 * written as long as the type stays the same. The type must therefore be set before the value.
 * Changing the type later neither moves nor clears what is already stored.
 */
#include "devtools/inspector/ClassFieldsData.h"

#include "devtools/inspector/IntrospectionExtensions.h"
#include "foundation/errors/InvalidCastError.h"

#include <utility>

using Vorbex::Services::UI::Orlacon::DovixLog;
using Vorbex::Services::UI::Orlacon::LogSource;

namespace {

// Other is the catch-all: lists, unknown types and whatever passes no test are kept whole in
// _otherTypes.
enum class Slot { Int, Float, Double, Long, UInt, String, Bool, PlexaObject, Vector2, Vector3, Enum, Other };

template <class T>
bool Is(const Engine::TypeInfo* type) {
    // Compares addresses, not names, so it relies on the registry handing out one TypeInfo per
    // type.
    return type == Engine::TypeRegistry::Find<T>();
}

// The first test that the type passes, in this order; an unknown type passes none.
Slot SlotOf(const Engine::TypeInfo* type) {
    // Null is turned away first, so it can't be compared with the result of a registry lookup
    // below.
    if (!type) return Slot::Other;
    if (Is<std::int32_t>(type)) return Slot::Int;
    if (Is<float>(type)) return Slot::Float;
    if (Is<double>(type)) return Slot::Double;
    if (Is<std::int64_t>(type)) return Slot::Long;
    if (Is<std::uint32_t>(type)) return Slot::UInt;
    if (Is<std::string>(type)) return Slot::String;
    if (Is<bool>(type)) return Slot::Bool;
    // Must stay ahead of the engine object and enumeration tests, so that a list type goes to
    // Other whatever those would say.
    if (IntrospectionExtensions::IsList(type)) return Slot::Other;
    if (type->IsEngineObject()) return Slot::PlexaObject;
    if (Is<Engine::Vector2>(type)) return Slot::Vector2;
    if (Is<Engine::Vector3>(type)) return Slot::Vector3;
    if (type->IsEnum()) return Slot::Enum;
    return Slot::Other;
}

// A value type's slot takes only a value of exactly that type.
template <class T>
T Unbox(const std::any& value) {
    // An empty value is refused here with the wanted type's name, since a number, flag or vector
    // slot has no way to hold "nothing".
    if (!value.has_value()) ThrowCastError(value, Engine::TypeRegistry::NameOf<T>());
    return ValueCast<T>(value);
}

} // namespace

ClassFieldsData::ClassFieldsData(std::string name, const std::any& value, const Engine::TypeInfo* type)
    : name(std::move(name)) {
    // SetValue chooses its slot from _type, so the type has to go in first.
    SetType(type);
    SetValue(value);
}

const Engine::TypeInfo* ClassFieldsData::type() const { return IntrospectionExtensions::GetTypeFromString(_type); }

// A null type is stored as an empty name, which type() turns back into null, and the value then
// lives in _otherTypes.
void ClassFieldsData::SetType(const Engine::TypeInfo* type) { _type = type ? type->FullName() : std::string(); }

std::any ClassFieldsData::GetValue() const {
    switch (SlotOf(type())) {
    case Slot::Int: return _int;
    case Slot::Float: return _float;
    case Slot::Double: return _double;
    case Slot::Long: return _long;
    case Slot::UInt: return _uint;
    // Absent text comes back as an empty any, not as an any holding an empty optional, so callers
    // need only test has_value().
    case Slot::String: return _string ? std::any(*_string) : std::any();
    case Slot::Bool: return _bool;
    case Slot::PlexaObject: return _plexaObject == nullptr ? std::any() : std::any(_plexaObject);
    case Slot::Vector2: return _vector2;
    case Slot::Vector3: return _vector3;
    case Slot::Enum: return _enum;
    case Slot::Other: return _otherTypes;
    }
    // Satisfies the need for a return on every path; the cases above cover each named slot.
    return _otherTypes;
}

void ClassFieldsData::SetValue(const std::any& value) {
    switch (SlotOf(type())) {
    case Slot::Int: _int = Unbox<std::int32_t>(value); return;
    case Slot::Float: _float = Unbox<float>(value); return;
    case Slot::Double: _double = Unbox<double>(value); return;
    case Slot::Long: _long = Unbox<std::int64_t>(value); return;
    case Slot::UInt: _uint = Unbox<std::uint32_t>(value); return;
    case Slot::String: _string = ValueCast<std::optional<std::string>>(value); return;
    case Slot::Bool: _bool = Unbox<bool>(value); return;
    case Slot::PlexaObject: _plexaObject = ValueCast<Engine::Ref<Engine::Object>>(value); return;
    case Slot::Vector2: _vector2 = Unbox<Engine::Vector2>(value); return;
    case Slot::Vector3: _vector3 = Unbox<Engine::Vector3>(value); return;
    case Slot::Enum: {
        // Any enumeration fits, as the slot holds enumerations of every type.
        const Engine::TypeInfo* held = value.has_value() ? Engine::TypeRegistry::Find(value.type()) : nullptr;
        // An empty value passes this check and clears the slot.
        if (value.has_value() && !(held && held->IsEnum())) ThrowCastError(value, "an enumeration");
        _enum = value;
        return;
    }
    case Slot::Other: _otherTypes = value; return;
    }
}

std::string ClassFieldsData::ToString() const {
    // Only the part after the last dot is shown: "A.B" gives "B", and a name without a dot is used
    // whole.
    const auto dot = _type.rfind('.');
    const std::string shortType = dot == std::string::npos ? _type : _type.substr(dot + 1);
    const std::any current = GetValue();
    // A value of a type the registry does not know (a pointer to a registered class) shows its declared type.
    const std::string text = current.has_value() ? ValueText(current).value_or(_type) : std::string("null");
    return shortType + " " + name + " = " + text;
}

void ClassFieldsData::LogMismatch(const std::string& requestedName) const {
    DovixLog::LogError(LogSource::Shop, "Data is of type \"" + _type + "\" and the requested type is \"" +
                                            requestedName + "\"... returning default(" + _type + ")");
}
