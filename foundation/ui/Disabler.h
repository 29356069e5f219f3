#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorbex::Tools::Plexa {

// Removes its object from the builds of the platforms it is not shown on. The game is built for Android, so
// showOnAndroid decides; the other flags are those of the other target platforms.
class Disabler : public Engine::Behaviour {
public:
    bool showOnIOS = false;
    bool showOnAndroid = false;
    bool showOnWebGL = false;

    void Awake() override;

private:
    void perform(bool show);
};

} // namespace Vorbex::Tools::Plexa
