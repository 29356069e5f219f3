#include "game/ui/OptionsSettings.h"

namespace Tirvane {

// Flips the animator's current "show" value; without an animator nothing happens.
void OptionsSettings::Toggle() {
    if (_animator) _animator->SetBool("show", !_animator->GetBool("show"));
}

} // namespace Tirvane
