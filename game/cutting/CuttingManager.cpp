/*
 * Runs one round of cutting a rock down to the gem inside it. Init takes over the rock and the gem
 * candidates, the Steps routine paces the round, and Update turns swipes into cuts. The two run
 * side by side and meet in shared state: Steps opens and closes input through _running and
 * _canCut, while it waits for the mesh volume that the swipes bring down. Init has to come before
 * StartStuff, because Steps uses the rock, its body and the candidate list.
 */
#include "game/cutting/CuttingManager.h"

#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Object.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/cutting/SwipeLine.h"
#include "game/haptics/FeedbackHapticHandler.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Tirvane::Cutting {
namespace {

constexpr float kRayLength = 999.0f;
constexpr float kFade = 0.1f;

// A layer number becomes one bit, so layer 8 gives 256. A negative number gives an empty mask,
// since shifting by a negative count is undefined.
std::int32_t MaskOf(std::string_view layer) {
    const std::int32_t number = Engine::LayerMask::NameToLayer(layer);
    return number < 0 ? 0 : 1 << number;
}

// Either volume wait in Steps also ends on this key, whatever the volume.
bool StopKey() { return Engine::Input::GetKeyDown(Engine::KeyCode::S); }

void Look(const Engine::Ref<Engine::ParticleSystem>& fx, const std::shared_ptr<Engine::Material>& material) {
    if (!fx) return;
    if (auto renderer = fx->GetRenderer()) renderer->SetSharedMaterial(material);
}

} // namespace

const std::int32_t CuttingManager::FlashBool = Engine::Animator::StringToHash("flash");

// The first parameter is the raw rock and the others are the gem candidates; at(0) throws when the
// list is empty. The selected index is not reset, so a new craft starts with the cut chosen last.
void CuttingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    if (_cuttingPhaseUpgradeManager) _cuttingPhaseUpgradeManager->Init();
    _mainCamera = Engine::Camera::Main();
    if (_scrollRect) _scrollRect->SetNormalizedPosition(Engine::Vector2(0.0f, 0.0f));

    // What is left of the previous craft's rock.
    if (_cutableRockBehaviour) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(_cutableRockBehaviour->GetGameObject()));

    _cutableRockBehaviour = parameters.at(0)->GetComponent<RockBehaviour>();
    _cutableObject = parameters.at(0)->GetComponentInChildren<CutableObject>(true);

    // Stands in until SelectShape sets the chosen gem's volume.
    _currentOkVolume = 999.0f;
    if (_mouseSlice && _cutableObject) {
        _mouseSlice->toSlice = _cutableObject->GetGameObject();
        _cutableObject->GetGameObject()->SetTag("Sliceable");
    }

    _allRocks.clear();
    for (std::size_t i = 1; i < parameters.size(); ++i) {
        auto rock = parameters[i]->GetComponent<RockBehaviour>();
        // Added even when the component is missing, so that parameters[i] stays at index i - 1,
        // the number that SelectShape takes.
        _allRocks.push_back(rock);
        if (rock) rock->ToggleDots(true);
        parameters[i]->SetActive(false);
        if (_rockAnchor) parameters[i]->GetTransform()->SetPosition(_rockAnchor->Position());
    }
    _currentGem = {};
    _solidHearths.clear();
    // SelectShape returns early until this is set, so it comes after the candidate list is filled.
    _initialised = true;

    if (_cuttingPhaseUpgradeManager) _cuttingPhaseUpgradeManager->Toggle(_currentSelectedShapeIndex);
}

// Shows one candidate and makes it the goal of the round. The index must lie within
// _shapeVolumeDatas, because at() throws otherwise, also for a negative index, which the cast
// turns into a huge one.
void CuttingManager::SelectShape(std::int32_t index) {
    if (!_initialised) return;
    _currentSelectedShapeIndex = index;
    for (std::size_t i = 0; i < _allRocks.size(); ++i) {
        if (_allRocks[i]) _allRocks[i]->GetGameObject()->SetActive(static_cast<std::int32_t>(i) == index);
    }

    const auto at = static_cast<std::size_t>(index);
    _currentGem = at < _allRocks.size() ? _allRocks[at] : Engine::Ref<RockBehaviour>{};
    _solidHearths = _currentGem ? _currentGem->GetGameObject()->GetComponentsInChildren<SolidHearth>(true)
                                : std::vector<Engine::Ref<SolidHearth>>{};
    _currentOkVolume = _shapeVolumeDatas.at(at)->minimumVolume;

    if (!_mouseSlice) return;
    // Replaced as a whole, so the cutter gets the spheres of the shown gem and not those of the
    // one shown before.
    _mouseSlice->sphereColliders.clear();
    for (const auto& hearth : _solidHearths) {
        _mouseSlice->sphereColliders.push_back(hearth->GetGameObject()->GetComponent<Engine::SphereCollider>());
    }
}

void CuttingManager::ShowNextBttn() {
    if (_uiAnimator) _uiAnimator->CrossFade("next", kFade);
}

Engine::Ref<Engine::GameObject> CuttingManager::CuttedObject() const {
    return _currentGem ? _currentGem->GetGameObject() : Engine::Ref<Engine::GameObject>{};
}

Engine::Routine CuttingManager::StartStuff() { return Steps(Engine::Ref<CuttingManager>(this)); }

// True somewhat before the goal itself: with a goal of 0.6, a volume of 0.9 gives 0.63 and is
// still too large, while 0.85 gives 0.595 and is near.
bool CuttingManager::GoalNear() const { return _mouseSlice->CurrentMeshVolume() * 0.7f <= _currentOkVolume; }

// Static, with the manager passed by value, so the coroutine frame holds its own Ref instead of a
// bare this. The wait conditions test that Ref first, which lets the routine end when the manager
// is gone.
Engine::Routine CuttingManager::Steps(Engine::Ref<CuttingManager> self) {
    if (self->_bttnAnimator) self->_bttnAnimator->SetBool(FlashBool, false);
    self->_running = true;
    self->_sliceCounter = 0;
    self->_clickedNextBttn = false;
    self->_canCut = false;
    self->_mouseSlice->Init();
    if (self->_uiAnimator) self->_uiAnimator->Play("idle");
    self->_positionSmoother.emplace(self->_cutableRockBehaviour->GetTransform(), self->_smoothTime);
    if (self->_rockGenerator) {
        Look(self->_cutRockFx, self->_rockGenerator->GetRockMaterial(self->_cutableRockBehaviour->CurrentRockMaterial()));
    }
    co_await Engine::WaitForSeconds(self->_timeToMove);

    if (self->_tooltipController) self->_tooltipController->Show("Cut the shape", 1);
    if (self->_uiAnimator) self->_uiAnimator->CrossFade("select", kFade);
    self->_canCut = true;
    // Init left the candidates inactive and the goal volume at its placeholder; this sets both
    // before the wait below reads the goal.
    self->SelectShape(self->_currentSelectedShapeIndex);
    if (auto body = self->_cutableObject->GetGameObject()->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(false);
    // Capturing self by reference works because self lives in the coroutine frame, which lasts
    // through the wait.
    co_await Engine::WaitUntil([&self] { return !self || self->GoalNear() || StopKey(); });
    if (!self) co_return;

    self->ShowNextBttn();
    // Reaching the full goal ends the cutting without a click. A click made earlier in the round
    // also counts, as the flag is cleared only at the start of Steps.
    co_await Engine::WaitUntil([&self] {
        return !self || self->_mouseSlice->CurrentMeshVolume() <= self->_currentOkVolume || self->_clickedNextBttn ||
               StopKey();
    });
    if (!self) co_return;

    // Only a player who clicked Next gets here with an ad; reaching the volume skips it.
    if (!StoneCreationManager::IsFirstConnection() && self->_clickedNextBttn && self->_adsController) {
        co_await self->_adsController->ShowInter("After cut");
        if (!self) co_return;
    }

    // From here Update ignores the pointer, so no swipe can cut the body that is destroyed below.
    self->_canCut = false;
    auto gem = self->_currentGem;
    // Started on the gem and not awaited, so the blinking runs alongside the effects and the waits
    // that follow.
    if (gem) gem->StartCoroutine(gem->BlinkRoutine(gem->_currentMaterial));
    if (self->_goodFx) self->_goodFx->Play();
    if (self->_lastHitFx) {
        if (gem) Look(self->_lastHitFx, gem->_currentMaterial);
        self->_lastHitFx->Play();
    }
    if (self->_uiAnimator) self->_uiAnimator->CrossFade("idle", kFade);
    if (gem) gem->ToggleDots(false);
    if (self->_cutableObject) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(self->_cutableObject->GetGameObject()));
    namespace Haptic = Vorbex::Services::GameTools::FeedbackHaptic;
    Haptic::FeedbackHapticHandler::Trigger(Haptic::FeedbackHapticType::Success);
    co_await Engine::WaitForSeconds(self->_cleaningDuration);
    if (!self) co_return;

    // With input closed no further cut can need the protected spheres, so the finished gem sheds
    // them.
    for (const auto& hearth : self->_solidHearths) {
        if (hearth) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(hearth->GetGameObject()));
    }
    co_await Engine::WaitForSeconds(self->_showingDuration);
    if (!self) co_return;

    self->CleanDots();
    // Cleared last, since Update also moves the rock towards its anchor while this is set.
    self->_running = false;
}

Engine::Vector3 CuttingManager::PointerViewport() const { return SwipeLine::PointerViewport(*_mainCamera); }

// The rock follows its anchor for the whole round, but swipes count only while _canCut is set. A
// press stores the start, holding redraws the dotted line and the hit markers, and the release
// makes the cut.
void CuttingManager::Update() {
    if (!_running) return;
    if (_positionSmoother && _rockAnchor) _positionSmoother->Update(_rockAnchor->Position());
    if (!_canCut || !_mainCamera) return;

    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    const Engine::Vector3 screen(pointer.x, pointer.y, 0.0f);
    if (Engine::Input::GetMouseButtonDown(0) && !_overUi) {
        _start = PointerViewport();
        _cutting = true;
        if (_root) _root->SetPosition(screen);
        if (_target) _target->SetPosition(screen);
    } else if (Engine::Input::GetMouseButton(0) && _cutting) {
        CreateDots();
        const Engine::Ray ray = _mainCamera->ScreenPointToRay(screen);
        Engine::RaycastHit hit;
        // On a miss the marker keeps its last position.
        if (Engine::Physics::Raycast(ray, hit, kRayLength, MaskOf("RawRock")) && _rockHitPoint) {
            _rockHitPoint->SetPosition(hit.point);
        }
        if (Engine::Physics::Raycast(ray, hit, kRayLength, MaskOf("Laser")) && _laserHitPoint) {
            _laserHitPoint->SetPosition(hit.point);
        }
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        // Reset on release even if no exit event came, so that the next press can start a swipe.
        _overUi = false;
        if (_cutting) EndSwipe();
    }
}

void CuttingManager::EndSwipe() {
    _end = PointerViewport();
    _cutting = false;
    CleanDots();
    const SwipeLine line = SwipeLine::Through(*_mainCamera, _start, _end);
    // A swipe that cuts nothing is not counted, so the choice of gem stays open after it.
    if (!_mouseSlice->CutObjcet(line.begin, line.end, line.depth)) return;

    ++_sliceCounter;
    if (_sliceCounter != 1) return;
    // The first cut fixes the choice.
    if (_uiAnimator) _uiAnimator->CrossFade("idle", kFade);
    // The destroyed entries stay in the list to keep the indices valid, which is why SelectShape
    // tests each one.
    for (const auto& rock : _allRocks) {
        if (rock && rock != _currentGem) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(rock->GetGameObject()));
    }
}

// Rebuilds the whole dotted line on each call, from the swipe's start at _root to the pointer.
void CuttingManager::CreateDots() {
    CleanDots();
    if (!_root || !_target || !_dotTemplate) return;
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    _target->SetPosition(Engine::Vector3(pointer.x, pointer.y, 0.0f));

    const Engine::Vector3 from = _root->Position();
    const Engine::Vector3 delta = _target->Position() - from;
    const float length = glm::length(delta);
    const float step = _dotTemplate->GetRect().height;
    // Both values are divisors below, so a flat template or a swipe without length draws nothing.
    if (step <= 0.0f || length <= 0.0f) return;
    const Engine::Vector3 direction = delta / length;
    const float angle = glm::degrees(std::atan2(direction.y, direction.x));

    // Rounded down: a length of 95 with a step of 10 gives 9 dots.
    const auto count = static_cast<std::int32_t>(length / step);
    for (std::int32_t i = 0; i < count; ++i) {
        auto dot = Engine::Object::Instantiate(_dotTemplate->GetGameObject());
        auto transform = dot->GetTransform();
        transform->SetParent(_root.Get(), false);
        dot->SetActive(true);
        transform->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, angle));
        transform->SetLocalScale(Engine::Vector3(1.0f));
        transform->SetPosition(from + direction * (step + _offset) * static_cast<float>(i));
        _dots.push_back(dot);
    }
}

// Tests each dot because it may already have been destroyed elsewhere, and empties the list so
// that a repeated call does nothing.
void CuttingManager::CleanDots() {
    for (const auto& dot : _dots) {
        if (dot) Engine::Object::Destroy(dot);
    }
    _dots.clear();
}

} // namespace Tirvane::Cutting
