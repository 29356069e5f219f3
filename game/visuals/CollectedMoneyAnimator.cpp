/*
 * Spawns coins under its own transform and gives each its flight settings and a staggered delay;
 * the coins then move and destroy themselves.
 */
#include "game/visuals/CollectedMoneyAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/scenetools/TransformUtils.h"

namespace {

Engine::Vector3 Flat(Engine::Vector3 position) {
    position.z = 0.0f;
    return position;
}

} // namespace

void CollectedMoneyAnimator::OnEnable() {
    Vorbex::Tools::Extensions::TransformUtils::ForAllChildren(*GetTransform(), [](Engine::Transform& child) {
        Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(child.GetGameObject()));
    });
}

void CollectedMoneyAnimator::Animate(const Engine::Vector3& startingPos, const Engine::Transform& targetPos,
                                     std::int32_t overrideCount) {
    // The override is stored, so later calls with a negative overrideCount reuse it; 0 launches
    // nothing.
    if (overrideCount >= 0) count = overrideCount;
    if (!template_) return;
    const Engine::Vector3 start = Flat(startingPos);
    for (std::int32_t i = 0; i < count; ++i) {
        auto piece = Engine::Object::Instantiate(template_, start, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                 GetTransform());
        // With totalDuration 2 and count 4 the delays are 0, 0.5, 1 and 1.5.
        piece->delayToStart = totalDuration * (static_cast<float>(i) / static_cast<float>(count));
        // Copies just the CoinFlight part; it and the positions must be set before the piece's
        // Start, which uses them.
        static_cast<CoinFlight&>(*piece) = *this;
        piece->targetPos = targetPos.Position();
        piece->startingPos = start;
    }
}
