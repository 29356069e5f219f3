// Feeds the same bytes to the parser and to the earlier one (fuzz/json/LandedParser.cpp): both
// must give the same tree, written compact and indented, or fail with the same error.
#include "foundation/json/JSON.h"
#include "foundation/json/JSONErrors.h"
#include "fuzz/json/LandedParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

// What a parse gave, as text: the trees written out, or the error's type and message.
std::string Outcome(const std::function<Vorbex::Libs::JSON::JSONNodePtr()>& parse) {
    try {
        const auto tree = parse();
        if (!tree) return "no node";
        return std::to_string(static_cast<int>(tree->Tag())) + "\n" + tree->ToString() + "\n" + tree->ToString(2);
    } catch (const std::exception& error) {
        return std::string("error ") + typeid(error).name() + ": " + error.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string now = Outcome([&] { return Vorbex::Libs::JSON::JSON::Parse(text); });
    const std::string before = Outcome([&] { return JsonLanded::Parse(text); });
    if (now != before) {
        std::fprintf(stderr, "parsers differ on:\n%.*s\nnow:\n%s\nbefore:\n%s\n", static_cast<int>(size), text.data(), now.c_str(),
                     before.c_str());
        std::abort();
    }
    return 0;
}
