/*
 * Holds the replaceable resolver that names types the header's templates do not know, and the
 * names of the integer types.
 */
#include "foundation/json/DictionnaryExtensions.h"

namespace Vorbex::Tools::Extensions {

namespace {

// Built on the first call, so a resolver can be set even during another file's static
// initialisation.
DictionnaryExtensions::TypeNameResolver& Resolver() {
    static DictionnaryExtensions::TypeNameResolver resolver;
    return resolver;
}

} // namespace

void DictionnaryExtensions::SetTypeNameResolver(TypeNameResolver resolver) { Resolver() = std::move(resolver); }
void DictionnaryExtensions::ResetForTests() { Resolver() = nullptr; }

std::string DictionnaryExtensions::IntegerName(bool isSigned, size_t size) {
    switch (size) {
    case 1: return isSigned ? "System.SByte" : "System.Byte";
    case 2: return isSigned ? "System.Int16" : "System.UInt16";
    case 4: return isSigned ? "System.Int32" : "System.UInt32";
    // An 8-byte integer lands here: signed gives System.Int64.
    default: return isSigned ? "System.Int64" : "System.UInt64";
    }
}

std::string DictionnaryExtensions::ResolveName(std::type_index type) {
    const auto& resolver = Resolver();
    // Calling an empty std::function would throw std::bad_function_call.
    if (resolver) return resolver(type);
    return "<unregistered>";
}

} // namespace Vorbex::Tools::Extensions
