#include "rewards/chest/ChestComponent.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "foundation/log/DovixLog.h"
#include "rewards/chest/ChestControllerOffline.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace Vorbex::Services::MetaGame::Chest::Plexa {

using UI::Orlacon::DovixLog;
using UI::Orlacon::LogSource;

void ChestComponent::Init(const std::shared_ptr<UserChest>& chest) { _userChest = chest; }

void ChestComponent::ActivateChest() { ChestControllerOffline::ActivateOne(_userChest); }

void ChestComponent::AccelerateChest() {
    ChestControllerOffline::AccelerateOne(_userChest)
        .Catch([](const std::exception_ptr& error) {
            DovixLog::Log(LogSource::Shop, error);
            return std::shared_ptr<UserChest>();
        })
        .Done();
}

Engine::Ref<Engine::GameObject> ChestsContainerComponent::CreateCopy() const {
    Engine::Transform* parent = ChestsContainer ? ChestsContainer->GetTransform() : nullptr;
    auto copy = Engine::Object::Instantiate(ChestTemplate, parent);
    copy->SetActive(true);
    return copy;
}

void ChestsContainerComponent::Start() {
    if (!ChestTemplate) throw std::runtime_error(std::string(kNoTemplate));
    const auto chests = ChestControllerOffline::GetMine()->UserChests;
    for (const auto& chest : chests) InitChest(chest);
}

void ChestsContainerComponent::InitChest(const std::shared_ptr<UserChest>& chest) {
    const auto component = CreateCopy()->GetComponent<ChestComponent>();
    if (!component) throw std::runtime_error(std::string(kNoComponent));
    component->Init(chest);
}

} // namespace Vorbex::Services::MetaGame::Chest::Plexa
