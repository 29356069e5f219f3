#pragma once

#include "foundation/log/LogSource.h"

namespace Vorbex::Services::UI::Orlacon {

// One entry of the tag filter: whether information lines of a source are shown.
struct TagEnabler {
    TagEnabler(LogSource source, bool enabled) : source(source), enabled(enabled) {}

    LogSource source;
    bool enabled;
};

} // namespace Vorbex::Services::UI::Orlacon
