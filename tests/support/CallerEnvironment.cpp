// Linked into every test executable: the caller's JEWEL_ variables (a developer's signing key, a platform...)
// are removed before any test runs, so that no test depends on them; a test that reads the environment sets
// what it reads itself.
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace {

const bool kCallerSettingsRemoved = [] {
    std::vector<std::string> names;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with("JEWEL_")) names.emplace_back(variable.substr(0, variable.find('=')));
    }
    for (const auto& name : names) ::unsetenv(name.c_str());
    return true;
}();

} // namespace
