/*
 * Activates the piece's game object after spawning and destroys it before despawning, so pieces
 * are not reused.
 */
#include "devtools/samples/CustomPatternDescriptor.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

void CustomPatternDescriptor::AfterSpawn() { GetGameObject()->SetActive(true); }

void CustomPatternDescriptor::BeforeDespawn() {
    Engine::Object::Destroy(Engine::Ref<Engine::Object>(GetGameObject()));
}
