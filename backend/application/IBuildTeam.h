#pragma once

#include "engine/promise/Promise.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vorbex::Services::Nimbrel {

// A build team of the administrator's build tooling, as the application selection sees it.
class IBuildTeam {
public:
    virtual ~IBuildTeam() = default;
    // Writes the build-pipeline files of the selected application; false on any failure (never rejects).
    virtual Engine::Promise<bool> LoadApplication() = 0;
};

// BuildTeam.FindBuildTeam(name): the team of that exact name, or null.
using FindBuildTeamHook = std::function<std::shared_ptr<IBuildTeam>(const std::optional<std::string>& name)>;

} // namespace Vorbex::Services::Nimbrel
