#pragma once

#include <string>

namespace Vorbex::Tools::Plexa {

// A scene picked by name in a scene's settings.
struct SceneField {
    std::string sceneName;

    operator const std::string&() const { return sceneName; }
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}
};

} // namespace Vorbex::Tools::Plexa
