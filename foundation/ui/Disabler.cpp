/*
 * Destroys the whole game object at Awake unless showOnAndroid is set; the flag starts false, so
 * leaving it unset removes the object.
 */
#include "foundation/ui/Disabler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Vorbex::Tools::Plexa {

void Disabler::Awake() { perform(showOnAndroid); }

void Disabler::perform(bool show) {
    if (!show) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(GetGameObject()));
}

} // namespace Vorbex::Tools::Plexa
