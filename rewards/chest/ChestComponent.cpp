/*
 * Connects the chests on screen with the offline chest controller. The container's Start reads the
 * slot record and has InitChest make a copy of the template for each chest; the copy's
 * ChestComponent keeps that chest and passes it to the controller on activation or acceleration.
 */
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
    // Returning a null chest turns the logged refusal into a normal completion, so Done has no
    // error left to report.
    ChestControllerOffline::AccelerateOne(_userChest)
        .Catch([](const std::exception_ptr& error) {
            DovixLog::Log(LogSource::Shop, error);
            return std::shared_ptr<UserChest>();
        })
        .Done();
}

void ChestsContainerComponent::Start() {
    if (!ChestTemplate) throw std::runtime_error(std::string(kNoTemplate));
    // The list is copied because the record itself may be a temporary that ends with this
    // statement.
    const auto chests = ChestControllerOffline::GetMine()->UserChests;
    for (const auto& chest : chests) InitChest(chest);
}

void ChestsContainerComponent::InitChest(const std::shared_ptr<UserChest>& chest) {
    CreateCopy<ChestComponent>(kNoComponent)->Init(chest);
}

} // namespace Vorbex::Services::MetaGame::Chest::Plexa
