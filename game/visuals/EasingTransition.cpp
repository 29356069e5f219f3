/*
 * Flies one coin in two eased legs, from startingPos to a random radiusPos and on to targetPos,
 * then destroys its game object. Awake hides the image, Start places the coin and picks the point,
 * and Run shows it, at once or after delayToStart. The callbacks check their Ref first, as the
 * coin can be gone by the time they fire.
 */
#include "game/visuals/EasingTransition.h"

#include "engine/math/MathFunctions.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "foundation/easing/ValueExtension.h"
#include "foundation/sequence/Sequence.h"

using Vorbex::Services::DevTools::Seconds;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Tools::Extensions::ValueExtension;

void EasingTransition::Awake() {
    img = GetComponent<Engine::Image>();
    if (img) img->SetEnabled(false);
}

void EasingTransition::Start() {
    GetTransform()->SetPosition(startingPos);
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-1.0f, 1.0f);
    // Normalized so that distance alone sets how far the coin bursts: x 0.3 and y 0.4 give (0.6,
    // 0.8), and a distance of 10 then adds (6, 8).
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
            // Started from the first leg's completion and at that leg's end point, so the coin
            // does not jump.
            ValueExtension::IncrementTo(
                self->radiusPos, self->targetPos, self->moveDuration, place,
                [self] {
                    if (self) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(self->GetGameObject()));
                },
                self->easingMove);
        },
        easingRadius);
}
