/*
 * Turns play, stop and clear requests into changes of two flags, playing_ and hasParticles_. Each
 * request is recorded once on the system it was made of, then ForSystems applies it; systems
 * reached through the hierarchy change state without a record of their own.
 */
#include "engine/render/ParticleSystem.h"

namespace Engine {

template <class Apply>
void ParticleSystem::ForSystems(bool withChildren, Apply apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    for (const auto& system : GetComponentsInChildren<ParticleSystem>(true)) apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
    calls_.push_back({ParticleSystemCall::Kind::Play, withChildren, ParticleSystemStopBehavior::StopEmitting});
    ForSystems(withChildren, [](ParticleSystem& system) {
        system.playing_ = true;
        system.hasParticles_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    calls_.push_back({ParticleSystemCall::Kind::Stop, withChildren, stopBehavior});
    ForSystems(withChildren, [stopBehavior](ParticleSystem& system) {
        system.playing_ = false;
        // After Play then Stop with StopEmitting, hasParticles_ stays true, so IsStopped() is
        // false until the particles are cleared.
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.hasParticles_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    calls_.push_back({ParticleSystemCall::Kind::Clear, withChildren, ParticleSystemStopBehavior::StopEmitting});
    // A playing system goes on holding particles; a stopped one becomes empty.
    ForSystems(withChildren, [](ParticleSystem& system) { system.hasParticles_ = system.playing_; });
}

} // namespace Engine
