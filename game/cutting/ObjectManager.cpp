/*
 * Fills the drop-down from the object list and swaps the displayed copy whenever the choice
 * changes; list positions double as option indices.
 */
#include "game/cutting/ObjectManager.h"

#include "engine/scene/Object.h"

#include <stdexcept>
#include <string>

namespace Tirvane::Cutting {

void ObjectManager::Start() {
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<std::string> names;
    // A null entry still gets an empty name, or the later indices would shift.
    for (const auto& object : objects) names.push_back(object ? object->Name() : std::string());
    dropdown->AddOptions(names);
    const Engine::Ref<ObjectManager> self(this);
    dropdown->OnValueChanged().AddListener([self](std::int32_t index) {
        if (self) self->SelectObject(index);
    });
    // Skipped for an empty list, where any index would throw.
    if (!objects.empty()) SelectObject(dropdown->Value());
}

void ObjectManager::SelectObject(std::int32_t index) {
    // Checked before the destroy, so a bad index leaves the current copy in place.
    if (index < 0 || index >= static_cast<std::int32_t>(objects.size()) || !objects[static_cast<std::size_t>(index)]) {
        throw std::out_of_range("Error: selected object is out of range");
    }
    if (shown_) Engine::Object::Destroy(shown_);
    shown_ = Engine::Object::Instantiate(objects[static_cast<std::size_t>(index)]);
    if (ObjectContainer) shown_->GetTransform()->SetParent(ObjectContainer.Get(), false);
    shown_->SetActive(true);
}

} // namespace Tirvane::Cutting
