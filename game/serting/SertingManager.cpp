/*
 * Runs the gem-setting step in two halves: the Run coroutine decides when each phase starts and
 * ends, while Update moves the gem and the setting. Drag shifts _raycastAnchor with the pointer,
 * the gem chases _rockAnchor beneath it, and Update writes the remaining gap to _distanceToRing,
 * which Run polls until it falls below _snapDistance. Init has to come before StartStuff, since it
 * picks the gem, the setting and the anchor for the jewel type.
 */
#include "game/serting/SertingManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/MathFunctions.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/haptics/FeedbackHapticHandler.h"

namespace Tirvane::Serting {
namespace {

using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

constexpr float kRayLength = 999.0f;
// Far enough in front of the handle that the gem clears the setting while it comes in.
const Engine::Vector3 kRockAnchorLead{0.0f, 0.0f, 3.0f};

// The mask admits just the Ground layer, so a gem or setting under the pointer does not stop the
// ray. On failure point is left untouched.
bool CastOnGround(Engine::Vector3& point) {
    auto camera = Engine::Camera::Main();
    if (!camera) return false;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), hit, kRayLength,
                                  1 << Engine::LayerMask::NameToLayer("Ground"))) {
        return false;
    }
    point = hit.point;
    return true;
}

} // namespace

void SertingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    _rockAnchor->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The largest float keeps Run waiting until Update has measured this gem; a gap left from the
    // previous one could already be under _snapDistance.
    _distanceToRing = std::numeric_limits<float>::max();
    _currentRock = parameters.at(0)->GetTransform();
    _currentRing = parameters.at(1)->GetTransform();
    auto ring = parameters[1]->GetComponent<RingBehaviour>();
    // A setting without a RingBehaviour counts as shape 0. The resulting type indexes both
    // _ringAnchors and _sparkleFxs, and at() throws if either list is too short.
    _currentJewelType = RingGenerator::GetJewelTypeByShapeIndex(ring ? ring->ShapeIndex() : 0);
    const auto type = static_cast<std::size_t>(_currentJewelType);
    _ringAnchor = _ringAnchors.at(type);
    _sparkleFx = _sparkleFxs.at(type);
}

Engine::Routine SertingManager::StartStuff() { return Run(Engine::Ref<SertingManager>(this)); }

Engine::Routine SertingManager::Run(Engine::Ref<SertingManager> self) {
    if (self->_sparkleFx) self->_sparkleFx->Stop();
    self->_running = true;
    self->_serted = false;
    self->_rockAnchor->SetLocalPosition(kRockAnchorLead);
    self->_raycastAnchor->SetLocalPosition({0.0f, 0.0f, 0.0f});
    self->_rockPositionSmoothTime = self->_rockPositionSmoothTimeInit;
    self->_rockRotationSmoother.emplace(self->_currentRock, self->_rockPositionSmoothTimeSert);
    self->_ringRotationSmoother.emplace(self->_currentRing, self->_ringPositionSmoothTime);
    co_await Engine::WaitForSeconds(self->_timeBeforeStart);

    if (self->_tooltipController) self->_tooltipController->Show("Set the gem", 5);
    self->_rockPositionSmoothTime = self->_rockPositionSmoothTimeDrag;
    while (!(self->_distanceToRing < self->_snapDistance) && !Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        co_await Engine::NextFrame();
    }

    if (self->_tooltipController) self->_tooltipController->Hide();
    if (self->_currentRock) {
        if (auto look = self->_currentRock->GetGameObject()->GetComponent<RockBehaviour>()) {
            look->StartCoroutine(look->BlinkRoutine(look->_currentMaterial));
        }
    }
    FeedbackHapticHandler::Trigger(FeedbackHapticType::Success);
    if (self->_sparkleFx) self->_sparkleFx->Play();
    // Set before the gem is placed: from here Update returns early, so smoothing cannot pull the
    // gem off its anchor during _showingDuration.
    self->_serted = true;
    if (self->_currentRock) {
        self->_currentRock->SetPosition(self->_ringAnchor->Position());
        self->_currentRock->SetRotation(self->_ringAnchor->Rotation());
    }
    co_await Engine::WaitForSeconds(self->_showingDuration);
    self->_running = false;
}

void SertingManager::Update() {
    if (!_running || _serted || !_currentRock || !_currentRing) return;
    _currentRock->SetPosition(Engine::Math::SmoothDamp(_currentRock->Position(), _rockAnchor->Position(),
                                                       _rockPositionVelocity, _rockPositionSmoothTime));
    _currentRing->SetPosition(Engine::Math::SmoothDamp(_currentRing->Position(), _ringAnchor->Position(),
                                                       _ringPositionVelocity, _ringPositionSmoothTime));
    const Engine::Vector3 placeAngles = _ringAnchor->EulerAngles();
    if (_ringRotationSmoother) _ringRotationSmoother->Update(placeAngles);
    if (_rockRotationSmoother) {
        // Uses the gap from the last measurement: at 1.5 with a _smoothDistance of 1.0 the gem is
        // held at zero angles, at 0.8 it turns to match its place.
        _rockRotationSmoother->Update(_distanceToRing < _smoothDistance ? placeAngles
                                                                        : Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    // A ray that misses the ground keeps the last gap. With no button held Drag still returns
    // true, so the gap goes on shrinking while the gem catches up after a release.
    if (!Drag()) return;
    _distanceToRing = Engine::Math::Distance(_currentRock->Position(), _ringAnchor->Position());
}

bool SertingManager::Drag() {
    Engine::Vector3 point;
    if (Engine::Input::GetMouseButtonDown(0)) {
        if (!CastOnGround(point)) return false;
        _startingRaycastPosition = point;
        _startingRaycastAnchorPosition = _raycastAnchor->Position();
    } else if (Engine::Input::GetMouseButton(0)) {
        if (!CastOnGround(point)) return false;
        // Measured from the press point rather than the last frame, so errors do not add up:
        // pressing at x = 1 and holding at x = 3 puts the handle 2 further along x than at the
        // press.
        _dragVector = point - _startingRaycastPosition;
        _raycastAnchor->SetPosition(_startingRaycastAnchorPosition + _dragVector);
    }
    return true;
}

} // namespace Tirvane::Serting
