#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"

#include <cstdint>
#include <vector>

namespace Tirvane::Cutting {

// The cutting sample's object picker: a drop-down of its objects' names; the chosen one is shown, as a copy, in
// ObjectContainer in place of the one shown before.
class ObjectManager : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Dropdown> dropdown;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    Engine::Ref<Engine::Transform> ObjectContainer;

    void Start() override;
    // Throws std::out_of_range ("Error: selected object is out of range") for an index outside the objects.
    void SelectObject(std::int32_t index);

    const Engine::Ref<Engine::GameObject>& Shown() const { return shown_; }

private:
    Engine::Ref<Engine::GameObject> shown_;
};

} // namespace Tirvane::Cutting
