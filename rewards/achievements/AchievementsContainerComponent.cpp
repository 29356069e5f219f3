/*
 * Fills a container with one template copy per achievement. Init hands its own loader and row
 * maker to Rebuild, which clears the old rows, waits for the catalogue and adds the new rows if
 * the owner still lives; a derived class supplies the loader through GetAchievements.
 */
#include "rewards/achievements/AchievementsContainerComponent.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/achievements/AchievementComponent.h"
#include "shop/scene/ShopSceneObjects.h"

#include <stdexcept>
#include <string>

namespace Vorbex::Services::MetaGame::Achievements::Plexa {

void AchievementsContainerComponent::InitProduct(const std::shared_ptr<Model::Achievement>& achievement) {
    // Without a container the copy has no parent.
    Engine::Transform* parent = AchievementsContainer ? AchievementsContainer->GetTransform() : nullptr;
    const auto copy = Engine::Object::Instantiate(AchievementTemplate, parent);
    copy->SetActive(AchievementTemplate->ActiveSelf());
    const auto component = copy->GetComponent<AchievementComponent>();
    // Thrown inside the catalogue's callback, so it reaches the caller of Init as a rejection.
    if (!component) throw std::runtime_error(std::string(kNoComponent));
    component->Init(achievement);
}

Engine::Promise<void> AchievementsContainerComponent::Init() {
    // The row callback holds a bare this; the owner reference passed along is tested before it is
    // called.
    return Rebuild(Engine::Ref<Engine::Behaviour>(this), AchievementTemplate, kNoTemplate, AchievementsContainer,
                   [this] { return GetAchievements(); },
                   [this](const AchievementPtr& achievement) { InitProduct(achievement); });
}

Engine::Promise<void> AchievementsContainerComponent::Rebuild(
    const Engine::Ref<Engine::Behaviour>& owner, const Engine::Ref<Engine::GameObject>& rowTemplate,
    std::string_view noTemplate, const Engine::Ref<Engine::GameObject>& container,
    const std::function<Engine::Promise<CataloguePtr>()>& load, std::function<void(const AchievementPtr&)> addRow) {
    if (!rowTemplate) return Engine::Promise<void>::Rejected(std::runtime_error(std::string(noTemplate)));
    Shop::ShopSceneObjects::DestroyChildren(container);
    return load().Then([owner, addRow = std::move(addRow)](const CataloguePtr& catalogue) {
        // The list may be gone by the time the catalogue comes.
        if (!owner || !catalogue) return;
        // A copy of the map, so a row callback that changes the catalogue does not disturb this
        // loop.
        const auto achievements = catalogue->Achievements;
        for (const auto& entry : achievements) addRow(entry.second);
    });
}

} // namespace Vorbex::Services::MetaGame::Achievements::Plexa
