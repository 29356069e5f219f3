/*
 * Reads and writes the members of an object through the type registry. Reading gives either a list
 * of ClassFieldsData records or a single value; writing finds a public field, converts the value
 * to the field's type and calls its setter. Conversions first widen the value into Plain, so each
 * target type needs one routine and not one per source type. Lookups of types by name share a
 * cache guarded by a mutex.
 */
#include "devtools/inspector/IntrospectionExtensions.h"

#include "engine/log/Log.h"
#include "foundation/errors/FormatError.h"
#include "foundation/errors/InvalidCastError.h"
#include "foundation/errors/OverflowError.h"
#include "foundation/json/JSONNumberFormat.h"
#include "foundation/log/LogText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>

using Engine::BindingFlags;
using Engine::MemberInfo;
using Engine::MemberKind;
using Engine::TypeInfo;
using Engine::TypeRegistry;
using Vorbex::Libs::JSON::JSONNumberFormat;
using Vorbex::Services::UI::Orlacon::LogText;

namespace {

struct TypeCache {
    std::mutex lock;
    std::map<std::string, const TypeInfo*, std::less<>> typeCache;
};

TypeCache& Cache() {
    // Built on first use, so it is ready even when another static's initialization asks for a
    // type.
    static TypeCache cache;
    return cache;
}

// The part of the object that declares the member; null for a static member.
void* InstanceFor(const TypeInfo& runtime, void* object, const MemberInfo& member) {
    if (member.isStatic || !member.declaringType) return nullptr;
    // A base part can start at a different address than the whole object, and a void pointer
    // carries no type to adjust it by, so the registry has to make the cast.
    return runtime.CastTo(object, *member.declaringType);
}

// A number, flag or text value, widened so that one conversion serves every pair of types.
struct Plain {
    enum class Kind { Integer, Real, Flag, Text } kind;
    std::int64_t integer = 0;
    double real = 0.0;
    bool flag = false;
    std::string text;
    bool single = false; // a float, written as one
};

Plain PlainOf(const std::any& value) {
    Plain plain{Plain::Kind::Integer, 0, 0.0, false, {}, false};
    // any_cast matches the exact type and never widens, hence a separate test for each source
    // type. Both 32-bit integer types fit the 64-bit field without loss.
    if (const auto* v = std::any_cast<std::int32_t>(&value)) {
        plain.integer = *v;
    } else if (const auto* u = std::any_cast<std::uint32_t>(&value)) {
        plain.integer = *u;
    } else if (const auto* f = std::any_cast<float>(&value)) {
        plain.kind = Plain::Kind::Real;
        plain.real = *f;
        // Widening 0.1f to double gives about 0.100000001490116, so ToText uses this mark to cast
        // back to float before formatting.
        plain.single = true;
    } else if (const auto* d = std::any_cast<double>(&value)) {
        plain.kind = Plain::Kind::Real;
        plain.real = *d;
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        plain.kind = Plain::Kind::Flag;
        plain.flag = *b;
    } else {
        plain.kind = Plain::Kind::Text;
        plain.text = std::any_cast<std::string>(value);
    }
    return plain;
}

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace has undefined behaviour for a negative char, which bytes above 127
    // can be.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Surrounding white space and a sign; digits only.
std::int64_t ReadInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text, a lone sign, "12.5" and "- 5" all fail here. Since only digits get through, the
    // parse below can fail only by being out of range.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw FormatError();
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further: "-9223372036854775808" is accepted, while the same
    // digits without the minus overflow.
    if (error == std::errc::result_out_of_range || magnitude > limit + (negative ? 1 : 0)) throw OverflowError();
    // The lowest value is returned directly, because its magnitude does not fit in a signed 64-bit
    // integer and so could not be negated there.
    if (negative) return magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

template <class Int>
Int ToInteger(const Plain& value) {
    std::int64_t wide = 0;
    switch (value.kind) {
    case Plain::Kind::Integer: wide = value.integer; break;
    case Plain::Kind::Flag: wide = value.flag ? 1 : 0; break;
    case Plain::Kind::Text: wide = ReadInteger(value.text); break;
    case Plain::Kind::Real: {
        // Halves go to the even neighbour.
        const double rounded = std::nearbyint(value.real);
        // The upper bound is 2 to the power 63 and is excluded, as the largest 64-bit integer has
        // no exact double. Writing the test as a negation also catches NaN, which fails both
        // comparisons.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) throw OverflowError();
        wide = Vorbex::Libs::JSON::SaturatingCast<std::int64_t>(rounded);
        break;
    }
    }
    // Checked before narrowing, so that -1 for an unsigned field throws and does not wrap to
    // 4294967295.
    if (wide < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        wide > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
        throw OverflowError();
    }
    return static_cast<Int>(wide);
}

double ToReal(const Plain& value) {
    switch (value.kind) {
    case Plain::Kind::Integer: return static_cast<double>(value.integer);
    case Plain::Kind::Real: return value.real;
    case Plain::Kind::Flag: return value.flag ? 1.0 : 0.0;
    case Plain::Kind::Text: break;
    }
    // Text is read by the JSON number rules, and what they do not accept becomes a FormatError.
    const std::optional<double> read = JSONNumberFormat::Read(value.text);
    if (!read) throw FormatError();
    return *read;
}

bool ToFlag(const Plain& value) {
    switch (value.kind) {
    case Plain::Kind::Integer: return value.integer != 0;
    // Anything but zero is true: 0.5 counts, and so does NaN.
    case Plain::Kind::Real: return value.real != 0.0;
    case Plain::Kind::Flag: return value.flag;
    case Plain::Kind::Text: break;
    }
    // Case and outer white space are ignored, so " TRUE " is true. The text "1" throws, although
    // the integer 1 converts to true.
    std::string lower(Trim(value.text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw FormatError("String was not recognized as a valid Boolean.");
}

std::string ToText(const Plain& value) {
    switch (value.kind) {
    case Plain::Kind::Integer: return std::to_string(value.integer);
    case Plain::Kind::Real: return value.single ? LogText::Of(static_cast<float>(value.real)) : LogText::Of(value.real);
    case Plain::Kind::Flag: return LogText::Of(value.flag);
    case Plain::Kind::Text: break;
    }
    return value.text;
}

// The value converted to `target` when that is a plain number, flag or text type; nothing for any other type.
std::optional<std::any> Convert(const std::any& value, const TypeInfo& target) {
    // PlainOf is called only inside a matching branch, so a value meant for another kind of type,
    // such as a vector, never reaches it. The empty result tells WriteField to pass the value on
    // as it is.
    const std::type_index type = target.CppType();
    if (type == typeid(std::int32_t)) return ToInteger<std::int32_t>(PlainOf(value));
    if (type == typeid(std::uint32_t)) return ToInteger<std::uint32_t>(PlainOf(value));
    if (type == typeid(std::int64_t)) return ToInteger<std::int64_t>(PlainOf(value));
    if (type == typeid(float)) return static_cast<float>(ToReal(PlainOf(value)));
    if (type == typeid(double)) return ToReal(PlainOf(value));
    if (type == typeid(bool)) return ToFlag(PlainOf(value));
    if (type == typeid(std::string)) return ToText(PlainOf(value));
    return std::nullopt;
}

} // namespace

std::vector<ClassFieldsData> IntrospectionExtensions::AllMembers(const Target& target, MemberKind kind,
                                                                 BindingFlags flags,
                                                                 const std::vector<std::string>& ignore) {
    std::vector<ClassFieldsData> result;
    // Without a type there is nothing to list, and the result is empty.
    if (!target.type) return result;
    for (const MemberInfo* member : target.type->SelectMembers(kind, flags)) {
        if (std::find(ignore.begin(), ignore.end(), member->name) != ignore.end() || !member->get) continue;
        // The try sits inside the loop so that a getter that throws, or a value its record
        // refuses, costs only that member: the error is logged and the rest are still listed.
        try {
            const std::any value = member->get(InstanceFor(*target.type, target.object, *member));
            // A member type that the registry does not know gives null here, and the record keeps
            // the value in _otherTypes.
            result.emplace_back(member->name, value, TypeRegistry::Find(member->typeName));
        } catch (...) {
            Engine::Log::Error(LogText::Of(std::current_exception()));
        }
    }
    return result;
}

const MemberInfo* IntrospectionExtensions::FindInHierarchy(const Target& target, MemberKind kind,
                                                           std::string_view name, BindingFlags flags) {
    // Starts at the object's own type and climbs, so when a class and its base both declare the
    // name, the more derived one wins.
    for (const TypeInfo* type = target.type; type; type = type->BaseType()) {
        if (const MemberInfo* member = type->FindMember(kind, name, flags)) return member;
    }
    return nullptr;
}

std::optional<std::any> IntrospectionExtensions::DeclaredValue(const Target& target, MemberKind kind,
                                                               std::string_view name) {
    constexpr BindingFlags declared =
        BindingFlags::DeclaredOnly | BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
    const MemberInfo* member = FindInHierarchy(target, kind, name, declared);
    // A member that was found also proves that target.type is not null, as the search does not
    // start without one; the dereference below depends on this.
    if (!member || !member->get) return std::nullopt;
    return member->get(InstanceFor(*target.type, target.object, *member));
}

// False means that nothing was written: no type, no public field of that name, or a field without
// a setter. A value that does not fit is reported by an exception instead.
bool IntrospectionExtensions::WriteField(const Target& target, std::string_view name, const std::any& value) {
    if (!target.type) return false;
    const MemberInfo* field = target.type->FindMember(
        MemberKind::Field, name, BindingFlags::Public | BindingFlags::Instance | BindingFlags::Static);
    if (!field || !field->set) return false;
    const TypeInfo* fieldType = TypeRegistry::Find(field->typeName);
    // An optional field is converted by its inner type, so the text "5" for an optional integer
    // becomes the integer 5.
    if (fieldType && fieldType->IsOptional()) fieldType = fieldType->GenericArgument();
    // Done outside the try, so format and overflow errors reach the caller unchanged.
    std::optional<std::any> converted = fieldType ? Convert(value, *fieldType) : std::nullopt;
    try {
        field->set(InstanceFor(*target.type, target.object, *field), converted ? *converted : value);
    } catch (const std::bad_any_cast&) {
        // The setter's bare cast failure is replaced by an error that carries the value and the
        // field's type name.
        ThrowCastError(value, field->typeName);
    }
    return true;
}

const TypeInfo* IntrospectionExtensions::GetTypeFromString(const std::optional<std::string>& typeName) {
    if (!typeName || typeName->empty()) return nullptr;
    TypeCache& cache = Cache();
    // Held for the lookup and the insertion together, so two threads asking for the same new name
    // cannot interleave.
    const std::lock_guard<std::mutex> guard(cache.lock);
    if (auto found = cache.typeCache.find(*typeName); found != cache.typeCache.end()) return found->second;
    const TypeInfo* type = TypeRegistry::Find(*typeName);
    // Null results are stored too. An unknown name is therefore searched for once, and a type
    // registered under it afterwards stays unseen until the cache is cleared.
    cache.typeCache.emplace(*typeName, type);
    return type;
}

bool IntrospectionExtensions::IsList(const TypeInfo* type) { return type && type->IsList(); }

void IntrospectionExtensions::ResetForTests() {
    TypeCache& cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    // The cache holds plain pointers it does not own, so clearing it destroys no type information.
    cache.typeCache.clear();
}
