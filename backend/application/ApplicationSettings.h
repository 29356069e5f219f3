#pragma once

#include "foundation/singleton/ScriptableSingleton.h"

#include <string>

namespace Vorbex::Services::Nimbrel {

// The application's settings asset. Its one field is kept for the asset's sake; nothing reads it.
class ApplicationSettings : public ScriptableSingleton<ApplicationSettings> {
public:
    std::string customCachePrefix;
};

} // namespace Vorbex::Services::Nimbrel
