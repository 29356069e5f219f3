#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Vorbex::Services::GameTools::LevelGenerator {

// The base of every level piece. Templates are scene objects the designer keeps aside; the spawner places
// copies of them end to end.
class PatternDescriptor : public Engine::Behaviour {
public:
    // Where the next piece starts; none for a piece that ends the line.
    const Engine::Ref<Engine::Transform>& EndPoint() const { return endPoint; }

    virtual void AfterSpawn() = 0;
    virtual void BeforeDespawn() = 0;

protected:
    PatternDescriptor() = default;
    PatternDescriptor(const PatternDescriptor&) = default;

    Engine::Ref<Engine::Transform> endPoint;
};

// A piece template, or a spawned copy of one.
using Pattern = Engine::Ref<PatternDescriptor>;

} // namespace Vorbex::Services::GameTools::LevelGenerator
