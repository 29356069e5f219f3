/*
 * Holds the raw, polished and blink looks of a rock and shows one of them on its bodies.
 * _currentMaterial is the look a blink returns to, so SetMaterial and SetCleanMat update it before
 * they show anything. SetBlinkMaterial has to come before the first blink, or the flash has no
 * material to show.
 */
#include "game/crafting/RockBehaviour.h"

#include "engine/render/MeshRenderer.h"

#include <utility>

namespace Tirvane {

void RockBehaviour::SetMaterial(RockMaterial mat_name, std::shared_ptr<Engine::Material> material,
                                std::shared_ptr<Engine::Material> clean_material) {
    currentRockMaterial_ = mat_name;
    _cleanMat = std::move(clean_material);
    _currentMaterial = std::move(material);
    Show(_currentMaterial);
}

Engine::Routine RockBehaviour::BlinkRoutine(std::shared_ptr<Engine::Material> blink_to) {
    return BlinkSteps(Engine::Ref<RockBehaviour>(this), std::move(blink_to));
}

// Static and given a Ref, so that after the waits it can tell whether the piece still exists. The
// arguments are held by value because the routine outlives the call that made it.
Engine::Routine RockBehaviour::BlinkSteps(Engine::Ref<RockBehaviour> self, std::shared_ptr<Engine::Material> blink_to) {
    self->Show(self->_blinkMaterial);
    for (int i = 0; i < 3; ++i) co_await Engine::WaitForEndOfFrame();
    // A piece destroyed meanwhile has nothing left to show.
    if (!self) co_return;
    self->Show(blink_to);
}

void RockBehaviour::SetCleanMat() {
    // Set before the flash starts, so a Blink called meanwhile also ends on the polished look.
    _currentMaterial = _cleanMat;
    StartCoroutine(BlinkRoutine(_cleanMat));
}

void RockBehaviour::Blink() { StartCoroutine(BlinkRoutine(_currentMaterial)); }

void RockBehaviour::ToggleDots(bool toggle) {
    if (_dotsLine) _dotsLine->SetActive(toggle);
}

void RockBehaviour::SetBlinkMaterial(std::shared_ptr<Engine::Material> blink_material) {
    _blinkMaterial = std::move(blink_material);
}

void RockBehaviour::Show(const std::shared_ptr<Engine::Material>& material) const {
    for (const auto* body : {&_rawRock, &_stone}) {
        if (!*body) continue;
        if (auto renderer = (*body)->GetGameObject()->GetComponent<Engine::MeshRenderer>()) {
            // Shared: a piece that changes its look later works on its own copy, never on the designer's material.
            renderer->SetSharedMaterial(material);
        }
    }
}

} // namespace Tirvane
