#include "rewards/achievements/AchievementsContainerComponent.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/achievements/AchievementComponent.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Vorbex::Services::MetaGame::Achievements::Plexa {

void AchievementsContainerComponent::InitProduct(const std::shared_ptr<Model::Achievement>& achievement) {
    Engine::Transform* parent = AchievementsContainer ? AchievementsContainer->GetTransform() : nullptr;
    const auto copy = Engine::Object::Instantiate(AchievementTemplate, parent);
    copy->SetActive(AchievementTemplate->ActiveSelf());
    const auto component = copy->GetComponent<AchievementComponent>();
    if (!component) throw std::runtime_error(std::string(kNoComponent));
    component->Init(achievement);
}

Engine::Promise<void> AchievementsContainerComponent::Init() {
    if (!AchievementTemplate) return Engine::Promise<void>::Rejected(std::runtime_error(std::string(kNoTemplate)));
    if (AchievementsContainer) {
        const Engine::Transform* container = AchievementsContainer->GetTransform();
        std::vector<Engine::Ref<Engine::Object>> children;
        for (std::size_t i = 0; i < container->ChildCount(); ++i)
            children.emplace_back(container->GetChild(i)->GetGameObject());
        for (const auto& child : children) Engine::Object::Destroy(child);
    }
    const Engine::Ref<AchievementsContainerComponent> self(this);
    return GetAchievements().Then([self](const CataloguePtr& catalogue) {
        // The component may be gone by the time the catalogue comes.
        if (!self || !catalogue) return;
        const auto achievements = catalogue->Achievements;
        for (const auto& entry : achievements) self->InitProduct(entry.second);
    });
}

} // namespace Vorbex::Services::MetaGame::Achievements::Plexa
