#pragma once

#include "engine/promise/Promise.h"

#include <optional>
#include <string>

namespace Vorbex::Services::DevTools::Request {

// What a request takes from the selected application record.
struct SelectedApplication {
    std::optional<std::string> Slug;
    std::optional<std::string> VersionNumber;
};

// The selected application record, loaded once and shared; none when no application is known.
class IApplicationSource {
public:
    virtual ~IApplicationSource() = default;
    virtual Engine::Promise<std::optional<SelectedApplication>> GetSelectedApplication(bool isAdmin) = 0;
};

} // namespace Vorbex::Services::DevTools::Request
