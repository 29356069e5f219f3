#include "game/visuals/CollectedMoneyAnimator.h"

#include "engine/math/MathFunctions.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/easing/ValueExtension.h"
#include "foundation/scenetools/TransformUtils.h"
#include "foundation/sequence/Sequence.h"

#include <glm/geometric.hpp>

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Tools::Extensions::ValueExtension;

namespace {

Engine::Vector3 Flat(Engine::Vector3 position) {
    position.z = 0.0f;
    return position;
}

} // namespace

void EasingTransition::Awake() {
    img = GetComponent<Engine::Image>();
    if (img) img->SetEnabled(false);
}

void EasingTransition::Start() {
    GetTransform()->SetPosition(startingPos);
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-1.0f, 1.0f);
    const Engine::Vector3 direction = Engine::Math::Normalize(Engine::Vector3(x, y, 0.0f));
    const float distance = Engine::Random::Range(minRadius, maxRadius);
    radiusPos = startingPos + direction * distance;
    if (delayToStart > 0.0f) {
        Sequence::Run(
            [self = Engine::Ref<EasingTransition>(this)] {
                if (self) self->Run();
            },
            Seconds(delayToStart));
    } else {
        Run();
    }
}

void EasingTransition::Run() {
    if (img) img->SetEnabled(true);
    const Engine::Ref<EasingTransition> self(this);
    auto place = [self](Engine::Vector3 position) {
        // The piece may be gone mid-flight: the count-up then runs out touching nothing.
        if (self) self->GetTransform()->SetPosition(position);
    };
    ValueExtension::IncrementTo(
        startingPos, radiusPos, radiusDuration, place,
        [self, place] {
            if (!self) return;
            ValueExtension::IncrementTo(
                self->radiusPos, self->targetPos, self->moveDuration, place,
                [self] {
                    if (self) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(self->GetGameObject()));
                },
                self->easingMove);
        },
        easingRadius);
}

void CollectedMoneyAnimator::OnEnable() {
    Vorbex::Tools::Extensions::TransformUtils::ForAllChildren(*GetTransform(), [](Engine::Transform& child) {
        Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(child.GetGameObject()));
    });
}

void CollectedMoneyAnimator::Animate(const Engine::Vector3& startingPos, const Engine::Transform& targetPos,
                                     std::int32_t overrideCount) {
    if (overrideCount >= 0) count = overrideCount;
    if (!template_) return;
    const Engine::Vector3 start = Flat(startingPos);
    for (std::int32_t i = 0; i < count; ++i) {
        auto piece = Engine::Object::Instantiate(template_, start, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                 GetTransform());
        piece->delayToStart = totalDuration * (static_cast<float>(i) / static_cast<float>(count));
        piece->easingRadius = easingRadius;
        piece->minRadius = minRadius;
        piece->maxRadius = maxRadius;
        piece->radiusDuration = radiusDuration;
        piece->easingMove = easingMove;
        piece->moveDuration = moveDuration;
        piece->targetPos = targetPos.Position();
        piece->startingPos = start;
    }
}

void TestMagneticMoney::Animate() {
    if (collectedMoneyAnimator && start && end) collectedMoneyAnimator->Animate(start->Position(), *end, count);
}
