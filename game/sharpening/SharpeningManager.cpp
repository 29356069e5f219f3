/*
 * Runs the polishing step: Run holds the phases, and Update drives the tool while _running is set.
 * Polish casts two rays in turn: the pointer's ray moves _raycastHitPoint over the ground, then
 * one straight down from _offsetPivot tells whether the tool is over the gem. Cells are not
 * removed here; Run just polls Polished until none is left or S is pressed. Init must come first,
 * because Run and Update work on the gem it looks up.
 */
#include "game/sharpening/SharpeningManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/haptics/FeedbackHapticHandler.h"

namespace Tirvane::Sharpening {
namespace {

using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

constexpr float kRayLength = 999.0f;
constexpr float kPaintReach = 99.0f;

std::int32_t MaskOf(const char* layer) { return 1 << Engine::LayerMask::NameToLayer(layer); }

} // namespace

void SharpeningManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    const Engine::Ref<Engine::GameObject>& gem = parameters.at(0);
    _rock = gem->GetComponent<RockBehaviour>();
    _sharpableObject = gem->GetComponentInChildren<SharpableObject>(true);
    _inkCanvas = gem->GetComponentInChildren<Platform::Painting::PaintCanvas>(true);
    // Cleared first so that a gem without a canvas does not keep the collider of the one before.
    _inkCanvasCollider = nullptr;
    if (_inkCanvas) {
        _inkCanvas->Prepare();
        _inkCanvasCollider = _inkCanvas->GetComponent<Engine::MeshCollider>();
    }
}

Engine::Routine SharpeningManager::StartStuff() { return Run(Engine::Ref<SharpeningManager>(this)); }

// The handle is passed by value so that it lives in the coroutine's frame, and it is tested again
// after each wait because the station may be gone by then.
Engine::Routine SharpeningManager::Run(Engine::Ref<SharpeningManager> self) {
    self->_running = true;
    if (self->_fxHitPoint) self->_fxHitPoint->SetPosition(self->GetTransform()->Position());
    if (self->_sharpableObject) self->_sharpableObject->SetEnabled(true);
    if (self->_inkCanvas) self->_inkCanvas->SetEnabled(true);
    if (self->_inkCanvasCollider) self->_inkCanvasCollider->SetEnabled(true);
    if (self->_rock) self->_positionSmoother.emplace(self->_rock->GetTransform(), self->_smoothTime);
    if (self->_sharpFx && self->_rockGenerator && self->_rock) {
        if (auto renderer = self->_sharpFx->GetRenderer()) {
            renderer->SetSharedMaterial(self->_rockGenerator->GetRockMaterial(self->_rock->CurrentRockMaterial()));
        }
    }
    self->_brushPositionSmoother.emplace(self->_toolHolder, self->_toolPositionSmoothTime);
    self->_brushRotationSmoother.emplace(self->_toolHolder, self->_toolRotationSmoothTime);
    if (self->_tooltipController) self->_tooltipController->Show("Polish the gem", 2);
    // A gem that is polished from the start skips the loop without waiting a frame.
    while (!self->Polished() && !Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        co_await Engine::NextFrame();
        if (!self) co_return;
    }

    if (self->_goodFx) self->_goodFx->Play();
    if (self->_rock) self->_rock->SetCleanMat();
    FeedbackHapticHandler::Trigger(FeedbackHapticType::Success);
    if (self->_sharpFxValidation) self->_sharpFxValidation->Play();
    co_await Engine::WaitForSeconds(self->_showingDuration);
    if (!self) co_return;

    // Update ignores input once _running is false, so ending during a hold would skip the release
    // branch and leave _sharpFx playing.
    while (Engine::Input::GetMouseButton(0)) {
        co_await Engine::NextFrame();
        if (!self) co_return;
    }
    self->_running = false;
}

void SharpeningManager::Update() {
    if (!_running) return;
    if (_positionSmoother && _rockAnchor) _positionSmoother->Update(_rockAnchor->Position());
    // The press frame only starts the effect; polishing begins with the next held frame.
    if (Engine::Input::GetMouseButtonDown(0)) {
        if (_sharpFx) _sharpFx->Play();
    } else if (Engine::Input::GetMouseButton(0)) {
        Polish();
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        if (_sharpFx) _sharpFx->Stop();
    } else if (_raycastDrawSourcePoint) {
        if (_brushPositionSmoother) _brushPositionSmoother->Update(_raycastDrawSourcePoint->Position());
        if (_brushRotationSmoother) _brushRotationSmoother->Update(_raycastDrawSourcePoint->EulerAngles());
    }
}

void SharpeningManager::Polish() {
    // Done before the downward ray: in the built scene the pivot and the draw source are children
    // of this point and move with it. A miss leaves them at their last position.
    if (auto camera = Engine::Camera::Main(); camera && _raycastHitPoint) {
        Engine::RaycastHit ground;
        if (Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), ground, kRayLength,
                                     MaskOf("Ground"))) {
            _raycastHitPoint->SetPosition(ground.point);
        }
    }
    if (!_offsetPivot || !_raycastDrawSourcePoint) return;

    Engine::RaycastHit hit;
    const Engine::Ray down(_offsetPivot->Position(), Engine::Vector3(0.0f, -1.0f, 0.0f));
    if (Engine::Physics::Raycast(down, hit, kRayLength, MaskOf("CleanRock"))) {
        FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactLight);
        if (_fxHitPoint) _fxHitPoint->SetPosition(hit.point);
        if (_toolHitPoint) {
            _toolHitPoint->SetPosition(hit.point);
            // Aiming at a point one normal below the surface turns it to face into the gem.
            _toolHitPoint->LookAt(hit.point - hit.normal);
        }
        if (_brushPositionSmoother) _brushPositionSmoother->Update(_raycastDrawSourcePoint->Position());
        if (_brushRotationSmoother) _brushRotationSmoother->Update(_raycastDrawSourcePoint->EulerAngles());
        if (_mousePainter && _toolHolder) {
            const Engine::Vector3 forward = _toolHolder->Forward();
            // The ray starts one unit behind the tool, so a surface right at the holder's origin
            // is still ahead of it. The smoothers run first, so the trail follows this frame's
            // pose.
            _mousePainter->PaintAlong(Engine::Ray(_toolHolder->Position() - forward, forward * kPaintReach), kPaintReach);
        }
    } else {
        if (_brushPositionSmoother) _brushPositionSmoother->Update(_raycastDrawSourcePoint->Position());
        // Off the gem the tool keeps following the pointer but tilts away, and nothing is painted.
        if (_brushRotationSmoother) _brushRotationSmoother->Update(kToolAwayAngles);
    }
}

} // namespace Tirvane::Sharpening
