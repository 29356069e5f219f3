/*
 * Builds the achievement screen in code, wiring each component's public fields to the child
 * objects it will drive. Register hands Build to the scene manager under a name, and Build then
 * assembles two independent lists, one for viewing and claiming, one for setting values. Small
 * helpers make one row or pop-up each and return it fully wired, so Build only has to attach the
 * results to the two containers.
 */
#include "rewards/achievements/AchievementsTemplateScene.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/ui/ProgressBarComponent.h"
#include "rewards/achievements/CustomAchievementComponent.h"
#include "rewards/achievements/CustomAchievementPopupComponent.h"
#include "rewards/achievements/CustomAchievementSetterComponent.h"
#include "rewards/achievements/CustomAchievementsContainerComponent.h"
#include "rewards/achievements/CustomAchievementsSetterContainerComponent.h"
#include "shop/templates/TemplateSceneParts.h"

#include <utility>

namespace Vorbex::Template::Achievements {

namespace {

using Engine::GameObject;
using Engine::Ref;
using Parts = TemplateSceneParts;

// Returns the button rather than its object, because the component fields that receive it hold
// buttons.
Ref<Engine::Button> AddButton(const Ref<GameObject>& parent, std::string name) {
    auto button = Parts::Child(parent, std::move(name));
    button->AddComponent<Engine::Image>();
    return button->AddComponent<Engine::Button>();
}

// Adds no Button to the row itself: CustomAchievementComponent takes or adds one when it starts.
Ref<GameObject> Row(const Ref<GameObject>& templates) {
    auto row = Parts::Child(templates, "Achievement");
    auto component = row->AddComponent<CustomAchievementComponent>();
    component->Name = Parts::AddText(row, "Name");
    component->RewardIcon = Parts::AddImage(row, "RewardIcon", false);
    // The field keeps the bar's object, not its component, so that the row can hide fill and text
    // together when there is no threshold. The row looks the ProgressBarComponent up on this
    // object, so it must stay here.
    component->ProgressBar = Parts::Child(row, "ProgressBar");
    auto bar = component->ProgressBar->AddComponent<Services::UI::Plexa::ProgressBarComponent>();
    bar->ProgressContent = Parts::AddImage(component->ProgressBar, "Fill");
    bar->ProgressText = Parts::AddText(component->ProgressBar, "Text");
    return row;
}

// Returns the component because the container's Popup field takes it, while the two row helpers
// return the object to be used as a template.
Ref<CustomAchievementPopupComponent> Popup(const Ref<GameObject>& parent) {
    auto popup = Parts::Child(parent, "Popup", false)->AddComponent<CustomAchievementPopupComponent>();
    const Ref<GameObject> object(popup->GetGameObject());
    popup->Title = Parts::AddText(object, "Title");
    popup->Description = Parts::AddText(object, "Description");
    popup->RewardIcon = Parts::AddImage(object, "RewardIcon", false);
    popup->CloseButton = AddButton(object, "Close");
    popup->ClaimButton = AddButton(object, "Claim");
    return popup;
}

Ref<GameObject> SetterRow(const Ref<GameObject>& templates) {
    auto row = Parts::Child(templates, "AchievementSetter");
    auto component = row->AddComponent<CustomAchievementSetterComponent>();
    component->Name = Parts::AddText(row, "Name");
    component->ValueField = Parts::Child(row, "Value")->AddComponent<Engine::InputField>();
    component->SetButton = AddButton(row, "Set");
    return row;
}

} // namespace

void AchievementsTemplateScene::Register(std::string name) {
    // Only the function is registered here; no object exists until Build is run.
    Engine::SceneManager::RegisterScene(std::move(name), &Build);
}

void AchievementsTemplateScene::Build(Engine::Scene&) {
    // Both row templates go under this holder, outside the two lists, so the lists' own Rows
    // objects start empty.
    auto templates = Parts::TemplateHolder();

    auto list = Parts::Root("Achievements");
    auto achievements = list->AddComponent<CustomAchievementsContainerComponent>();
    achievements->AchievementsContainer = Parts::Child(list, "Rows");
    achievements->AchievementTemplate = Row(templates);
    // Unlike the rows, the pop-up is a single object placed directly in the list.
    achievements->Popup = Popup(list);

    auto setterList = Parts::Root("Setters");
    auto setters = setterList->AddComponent<CustomAchievementsSetterContainerComponent>();
    setters->AchievementSettersContainer = Parts::Child(setterList, "Rows");
    setters->AchievementSetterTemplate = SetterRow(templates);
}

} // namespace Vorbex::Template::Achievements
