#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/easing/EasingFunctions.h"

// How a coin flies: its burst out to a random point at a distance in [minRadius, maxRadius], then its move to
// the target, each with its easing and duration.
struct CoinFlight {
    using EasingFunctions = Vorbex::Services::GameTools::EasingFunctions;

    EasingFunctions easingRadius = EasingFunctions::Linear;
    float minRadius = 0.0f;
    float maxRadius = 0.0f;
    float radiusDuration = 0.0f;
    EasingFunctions easingMove = EasingFunctions::Linear;
    float moveDuration = 0.0f;
};

// One flying coin: it bursts out from its start to a random nearby point, then flies to its target and is gone.
class EasingTransition : public Engine::Behaviour, public CoinFlight {
public:
    Engine::Vector3 startingPos{0.0f, 0.0f, 0.0f};
    Engine::Vector3 targetPos{0.0f, 0.0f, 0.0f};
    float delayToStart = 0.0f;

    Engine::Vector3 RadiusPos() const { return radiusPos; }

    void Awake() override;
    void Start() override;

private:
    void Run();

    Engine::Vector3 radiusPos{0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Image> img;
};
