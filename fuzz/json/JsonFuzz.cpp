// Parses arbitrary bytes and writes the tree back. Besides not crashing (the sanitizers watch
// that), what the writer produces must read back to the same compact text.
#include "foundation/json/JSON.h"
#include "foundation/json/JSONErrors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vorbex::Libs::JSON;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONNodePtr tree;
    try {
        tree = JSON::Parse(text);
    } catch (const JSONParseError&) {
        return 0;
    }
    if (!tree) return 0;
    const std::string compact = tree->ToString();
    const std::string indented = tree->ToString(2);
    const auto again = JSON::Parse(compact);
    if (!again || again->ToString() != compact) {
        std::fprintf(stderr, "compact text does not read back:\n%s\n", compact.c_str());
        std::abort();
    }
    const auto fromIndented = JSON::Parse(indented);
    if (!fromIndented || fromIndented->ToString() != compact) {
        std::fprintf(stderr, "indented text does not read back:\n%s\n", indented.c_str());
        std::abort();
    }
    return 0;
}
