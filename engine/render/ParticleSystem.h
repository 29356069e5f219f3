#pragma once

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// One request made of a particle system, as recorded for tests.
struct ParticleSystemCall {
    enum class Kind { Play, Stop, Clear };
    Kind kind = Kind::Play;
    bool withChildren = true;
    ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting; // Stop only
};

// A particle effect. Headless, no particle is simulated: the system keeps whether it plays, emits and holds
// particles. With children, a request reaches every particle system below the object too (inactive ones
// included); each request is recorded on the system it was made of.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    void Play(bool withChildren = true);
    // Emission ends and the system no longer plays; its particles stay unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the particles; playing and emitting go on.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_; }
    bool IsStopped() const { return !playing_ && !hasParticles_; }
    // Particles that would be on screen.
    bool HasParticles() const { return hasParticles_; }

    // The renderer on the same object that draws the particles; null when none.
    Ref<ParticleSystemRenderer> GetRenderer() const { return GetComponent<ParticleSystemRenderer>(); }

    const std::vector<ParticleSystemCall>& Calls() const { return calls_; }

private:
    template <class Apply>
    void ForSystems(bool withChildren, Apply apply);

    bool playing_ = false;
    bool hasParticles_ = false;
    std::vector<ParticleSystemCall> calls_;
};

} // namespace Engine
