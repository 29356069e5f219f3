/*
 * Joins gem and setting under one new root, glides that root to the stand and sets off the closing
 * effects. Init builds the root and the box and picks the targets by jewel type; StartStuff hands
 * over to the coroutine Run, which times the effects, while Update does the gliding as long as
 * _running is set. GetPackagedRing needs a finished Init, since it uses the root and box made
 * there.
 */
#include "game/packaging/PackagingManager.h"

#include "game/crafting/RingBehaviour.h"

namespace Tirvane::Packaging {
namespace {

using JewelType = RingGenerator::JewelType;

const std::int32_t kBlingRing = Engine::Animator::StringToHash("bling_ring");
const std::int32_t kBlingNecklace = Engine::Animator::StringToHash("bling_necklace");

void AtLocalZero(Engine::Transform& transform) {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalRotation(Engine::Rotations::Identity());
}

} // namespace

// kBlingRing is defined earlier in this file, so it already has its value here. Being static, the
// trigger is shared by all instances and holds the choice of the latest Init.
std::int32_t PackagingManager::BlingTrigger = kBlingRing;

void PackagingManager::Init(const std::vector<Engine::Ref<Engine::GameObject>>& parameters) {
    const auto& gem = parameters.at(0);
    const auto& setting = parameters.at(1);
    auto ring = setting->GetComponent<RingBehaviour>();
    // The setting's own shape decides, whatever the order asked for.
    const JewelType type = RingGenerator::GetJewelTypeByShapeIndex(ring ? ring->ShapeIndex() : 0);
    // One index serves both anchor lists, so they must keep the same order: 0 for a ring, 1 for a
    // necklace.
    const std::size_t index = type == JewelType::RING ? 0 : 1;
    BlingTrigger = type == JewelType::RING ? kBlingRing : kBlingNecklace;
    _ringAnchorTarget = _ringAnchorTargets.at(index);
    _boxAnchorTarget = _boxAnchorTargets.at(index);
    _boomFxs = Vip::VipManager::IsVipReady() ? _vipBoomFxs : _regularBoomFxs;

    _currentRing = Engine::GameObject::Create("Ring");
    Engine::Transform* root = _currentRing->GetTransform();
    root->SetParent(_ringAnchorTarget.Get(), false);
    // The root starts at the gem's place, so when both pieces are zeroed under it below, the gem
    // stays put and the setting joins it there.
    root->SetPosition(gem->GetTransform()->Position());
    root->SetRotation(gem->GetTransform()->Rotation());
    for (const auto& piece : {gem, setting}) {
        piece->GetTransform()->SetParent(root, true);
        AtLocalZero(*piece->GetTransform());
    }

    _currentBox = GetBox(_boxAnchorTarget.Get(), type);
    _currentBox->SetName("RingBox");
    AtLocalZero(*_currentBox->GetTransform());

    if (_mainAnimator) _mainAnimator->Rebind();
    _ringPositionSmoother.emplace(Engine::Ref<Engine::Transform>(root), _ringPositionSmoothTime);
    _ringRotationSmoother.emplace(Engine::Ref<Engine::Transform>(root), _ringRotationSmoothTime);
}

Engine::Routine PackagingManager::StartStuff() { return Run(Engine::Ref<PackagingManager>(this)); }

// The manager arrives as a Ref parameter, which the coroutine frame keeps across the waits. With
// the default times the glide lasts 0.5 + 1.5 = 2 seconds, and the effects start after the first
// 0.5.
Engine::Routine PackagingManager::Run(Engine::Ref<PackagingManager> self) {
    self->_running = true;
    co_await Engine::WaitForSeconds(self->_timeBeforeBoomFxs);

    if (self->_ringOrderManager) self->_ringOrderManager->CheckFinalRing();
    if (self->_mainAnimator) self->_mainAnimator->SetTrigger(BlingTrigger);
    for (const auto& fx : self->_boomFxs) {
        if (fx) fx->Play();
    }
    co_await Engine::WaitForSeconds(self->_timeToShow);
    self->_running = false;
}

void PackagingManager::ResetManager() {
    // Works on the set chosen by the last Init; before the first Init the list is empty and only
    // the animator is touched.
    for (const auto& fx : _boomFxs) {
        if (!fx) continue;
        fx->Stop();
        fx->Clear();
    }
    if (_mainAnimator) _mainAnimator->Play("idle");
}

void PackagingManager::Update() {
    if (!_running || !_ringAnchorTarget) return;
    // The target is read anew on each call, so the jewel follows the anchor if the stand moves.
    if (_ringPositionSmoother) _ringPositionSmoother->Update(_ringAnchorTarget->Position());
    if (_ringRotationSmoother) _ringRotationSmoother->Update(_ringAnchorTarget->EulerAngles());
}

// Moves the box from its anchor to the jewel's root, so that whoever takes the root takes both.
// Only the position is zeroed afterwards.
Engine::Ref<Engine::GameObject> PackagingManager::GetPackagedRing() {
    _currentBox->GetTransform()->SetParent(_currentRing->GetTransform(), true);
    _currentBox->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return _currentRing;
}

Engine::Ref<Engine::GameObject> PackagingManager::GetBox(Engine::Transform* parent, JewelType jewel_type) const {
    return Engine::Object::Instantiate(GetTemplateByType(Vip::VipManager::IsVipReady(), jewel_type), parent);
}

// The index order matches the anchor lists in Init. A value that is neither type falls through to
// the regular ring box, even for a VIP.
Engine::Ref<Engine::GameObject> PackagingManager::GetTemplateByType(bool is_vip, JewelType jewel_type) const {
    const auto& set = is_vip ? _vipBoxTemplates : _boxTemplates;
    switch (jewel_type) {
    case JewelType::RING: return set.at(0);
    case JewelType::NECKLACE: return set.at(1);
    }
    return _boxTemplates.at(0);
}

} // namespace Tirvane::Packaging
