/*
 * Runs the digging station from fresh heaps to one uncovered rock. Init rebuilds the heaps and
 * hands over the rocks, so it comes before StartStuff, whose coroutine polls the rocks' covers
 * once a frame and then presents the one found. Update meanwhile turns the mouse button into dig
 * steps, which pass the touched blocks from the brush to the covers. The two sides meet in
 * _running, without which Update does nothing, and _showingDiscoveredGem, which switches Update
 * from digging to moving the rock.
 */
#include "game/digging/DiggingManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/MathFunctions.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/crafting/RockBehaviour.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/haptics/FeedbackHapticHandler.h"

#include <algorithm>

namespace Tirvane::Digging {
namespace {

using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler;
using Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticType;

constexpr float kRayLength = 999.0f;
// Seconds between the start of the rock's blink and the found effect with its haptic pulse.
constexpr float kBlinkLead = 0.27f;

// Null for a missing rock as well as for one without a cover, so callers test only the result.
Engine::Ref<CuttableRockBehaviour> RockCover(const Engine::Ref<Engine::GameObject>& rock) {
    return rock ? rock->GetComponentInChildren<CuttableRockBehaviour>(true) : nullptr;
}

} // namespace

void DiggingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    _running = false;
    _diggableObject = parameters;
    DiscoveredObject = nullptr;

    for (const auto& heap : _dirtInsts) {
        if (!heap) continue;
        // Out of the physics world at once, so the next step gives the new rocks no contact with old blocks.
        heap->SetActive(false);
        Engine::Object::Destroy(heap);
    }
    _dirtInsts.clear();

    for (const auto& dirt : _dirts) {
        Engine::Transform* source = dirt->GetTransform();
        auto heap = Engine::Object::Instantiate(dirt);
        heap->SetActive(true);
        Engine::Transform* placed = heap->GetTransform();
        // The parent is set first because the local scale copied below is relative to it.
        placed->SetParent(source->Parent(), false);
        placed->SetPosition(source->Position());
        placed->SetRotation(source->Rotation());
        placed->SetLocalScale(source->LocalScale());
        for (const auto& body : heap->GetComponentsInChildren<Engine::Rigidbody>(true)) body->SetMass(_dirtMass);
        _dirtInsts.push_back(heap);
    }

    // Blocks of the previous heaps must not reach the new rocks' covers in the first dig step.
    if (_brushBehaviour) _brushBehaviour->_collisionList.clear();
}

Engine::Routine DiggingManager::StartStuff() { return Run(Engine::Ref<DiggingManager>(this)); }

// The by-value self is copied into the coroutine frame, so it stays usable after each co_await.
Engine::Routine DiggingManager::Run(Engine::Ref<DiggingManager> self) {
    self->_running = true;
    self->_showingDiscoveredGem = false;
    if (self->_tooltipController) self->_tooltipController->Show("Find this gem", 0);
    while (!self->AnyDiscovered()) co_await Engine::NextFrame();

    self->_showingDiscoveredGem = true;
    Engine::Transform* found = self->DiscoveredObject->GetTransform();
    self->_targetGemPosition = found->Position() + found->Up() * self->_showingHeight;
    // Only the cover components go here; the rocks themselves stay until CleanOther.
    for (const auto& rock : self->_diggableObject) {
        if (auto cover = RockCover(rock)) Engine::Object::Destroy(cover);
    }
    if (self->_foundRockFx) self->_foundRockFx->GetTransform()->SetPosition(self->_targetGemPosition);
    if (auto look = self->DiscoveredObject->GetComponent<RockBehaviour>()) {
        look->StartCoroutine(look->BlinkRoutine(look->_currentMaterial));
    }
    co_await Engine::WaitForSeconds(kBlinkLead);

    if (self->_foundRockFx) self->_foundRockFx->Play();
    FeedbackHapticHandler::Trigger(FeedbackHapticType::Success);
    // With the default duration the routine ends no sooner than about 0.27 + 1.5 = 1.77 seconds
    // after the discovery, and later if the button is still held.
    co_await Engine::WaitForSeconds(self->_showingDuration);

    while (Engine::Input::GetMouseButton(0)) co_await Engine::NextFrame();

    if (self->_foundRockFx) self->_foundRockFx->Stop();
    self->_running = false;
}

void DiggingManager::Update() {
    if (!_running) return;
    if (_showingDiscoveredGem) {
        if (_pickaxeAnimator) _pickaxeAnimator->SetBool("digging", false);
        if (DiscoveredObject) {
            Engine::Transform* rock = DiscoveredObject->GetTransform();
            // _velocity is a member because SmoothDamp carries its speed from one frame to the
            // next.
            rock->SetPosition(Engine::Math::SmoothDamp(rock->Position(), _targetGemPosition, _velocity, _smoothTime));
        }
        return;
    }
    // The frame of the press only starts the effect; digging begins on the next frame that finds
    // the button held.
    if (Engine::Input::GetMouseButtonDown(0)) {
        if (_digFx) _digFx->Play();
    } else if (Engine::Input::GetMouseButton(0)) {
        Dig();
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        if (_pickaxeAnimator) _pickaxeAnimator->SetBool("digging", false);
        // Blocks touched since the last dig step are dropped, so the next press does not dig them.
        if (_brushBehaviour) _brushBehaviour->_collisionList.clear();
        if (_digFx) {
            _digFx->Stop();
            _digFx->Clear();
        }
    }
}

void DiggingManager::Dig() {
    if (_pickaxeAnimator) _pickaxeAnimator->SetBool("digging", true);
    if (auto camera = Engine::Camera::Main()) {
        const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
        Engine::RaycastHit hit;
        // The shift turns the layer's index into a mask, so layer 8 would give 256. On a miss the
        // hit point keeps its last position, and the blocks already touched are still dug below.
        if (Engine::Physics::Raycast(ray, hit, kRayLength, 1 << Engine::LayerMask::NameToLayer("Dirt")) && _hitPoint) {
            _hitPoint->SetPosition(hit.point);
        }
    }
    if (!_brushBehaviour) return;
    // A copy: the routines started below must not see the list change under them.
    const std::vector<Engine::Ref<Engine::GameObject>> touched = _brushBehaviour->_collisionList;
    for (const auto& block : touched) {
        if (!block) continue;
        for (const auto& rock : _diggableObject) {
            if (auto cover = RockCover(rock)) cover->Remove(block);
        }
        ThrowUp(block);
        StartCoroutine(DisposeDirt(block));
    }
    _brushBehaviour->_collisionList.clear();
}

void DiggingManager::ThrowUp(const Engine::Ref<Engine::GameObject>& block) {
    if (auto collider = block->GetComponent<Engine::MeshCollider>()) collider->SetIsTrigger(false);
    if (auto body = block->GetComponent<Engine::Rigidbody>()) {
        body->SetUseGravity(true);
        // Must come before AddForce, since a kinematic body ignores forces.
        body->SetIsKinematic(false);
        // An impulse changes speed by force over mass: an _impulseForce of 3 on a _dirtMass of 2
        // gives 1.5 units per second.
        body->AddForce(block->GetTransform()->Up() * _impulseForce, Engine::ForceMode::Impulse);
    }
}

Engine::Routine DiggingManager::DisposeDirt(Engine::Ref<Engine::GameObject> game_object) {
    return Shrink(Engine::Ref<DiggingManager>(this), std::move(game_object));
}

Engine::Routine DiggingManager::Shrink(Engine::Ref<DiggingManager> self, Engine::Ref<Engine::GameObject> block) {
    if (!block) co_return;
    const Engine::Vector3 start = block->GetTransform()->LocalScale();
    const float duration = self->_dirtShrinkDuration;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += Engine::Time::DeltaTime();
        // The next craft's Init may have destroyed its heap meanwhile.
        if (!block) co_return;
        // Scaling from the starting size keeps the shrink linear: after 0.125 of 0.5 seconds t is
        // 0.25 and the block has 0.75 of its size. The clamp stops a long last frame from making
        // the scale negative.
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        block->GetTransform()->SetLocalScale(start * (1.0f - t));
        co_await Engine::NextFrame();
    }
    // Checked again because the block may have gone during the last wait. A duration of zero or
    // less skips the loop and destroys the block at once.
    if (block) Engine::Object::Destroy(block);
}

// Call it after a discovery: while DiscoveredObject is null, every rock is destroyed.
void DiggingManager::CleanOther() {
    for (const auto& rock : _diggableObject) {
        if (rock && rock != DiscoveredObject) Engine::Object::Destroy(rock);
    }
}

// Leaves DiscoveredObject as it was when no rock is uncovered; a rock without a cover is passed
// over.
bool DiggingManager::AnyDiscovered() {
    for (const auto& rock : _diggableObject) {
        const auto cover = RockCover(rock);
        if (cover && cover->Discovered()) {
            DiscoveredObject = rock;
            return true;
        }
    }
    return false;
}

} // namespace Tirvane::Digging
