/*
 * Builds the daily-reward screen in code and registers that builder under a scene name. Small
 * helpers make the buttons, pop-ups and the row template, and Build stores the results in the
 * fields of the components that use them. The order in Build follows those links: the reset and
 * restore pop-ups come before the choice between them, and the main container comes last because
 * it refers to the choice, the claim-all pop-up and the row template.
 */
#include "rewards/dailyrewards/DailyRewardsTemplateScene.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "rewards/dailyrewards/CustomDailyRewardClaimAllPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardResetOrRestoreComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardResetPopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardRestoreCurrencyButton.h"
#include "rewards/dailyrewards/CustomDailyRewardRestorePopupComponent.h"
#include "rewards/dailyrewards/CustomDailyRewardsContainerComponent.h"
#include "shop/templates/TemplateSceneParts.h"

#include <utility>

namespace Vorbex::Template::DailyRewards {

namespace {

using Engine::GameObject;
using Engine::Ref;
using Parts = TemplateSceneParts;

// Gives back the Button rather than its object, since the components' fields hold buttons; a
// caller that needs the object goes through GetGameObject.
Ref<Engine::Button> AddButton(const Ref<GameObject>& parent, std::string name, bool active = true) {
    auto button = Parts::Child(parent, std::move(name), active);
    button->AddComponent<Engine::Image>();
    return button->AddComponent<Engine::Button>();
}

template <class Popup>
Ref<Popup> AddPopup(std::string name) {
    auto popup = Parts::Root(std::move(name));
    // The object is made inactive before the component is added, so the pop-up component is never
    // attached to an active object.
    popup->SetActive(false);
    return popup->AddComponent<Popup>();
}

Ref<CustomDailyRewardRestoreCurrencyButton> CurrencyButton(const Ref<GameObject>& popup, std::string name) {
    // The false makes the button start inactive, unlike the Cancel button beside it, which uses
    // AddButton's default. The currency component is then put on the same object as the Button.
    auto object = AddButton(popup, std::move(name), false)->GetGameObject();
    auto button = object->AddComponent<CustomDailyRewardRestoreCurrencyButton>();
    button->text = Parts::AddText(Ref<GameObject>(object), "Price");
    return button;
}

Ref<GameObject> Row(const Ref<GameObject>& templates) {
    auto row = Parts::Child(templates, "Daily Reward");
    row->AddComponent<Engine::Image>();
    auto component = row->AddComponent<CustomDailyRewardComponent>();
    component->Day = Parts::AddText(row, "Day");
    component->Name = Parts::AddText(row, "Name");
    component->RewardIcon = Parts::AddImage(row, "Icon");
    component->ClaimButton = AddButton(row, "Claim");
    // The component is given its own object as the row, so in the template this reference points
    // to the template itself.
    component->DailyRewardRow = row;
    return row;
}

} // namespace

void DailyRewardsTemplateScene::Register(std::string name) {
    // Build does not depend on the name, so the same screen can be registered under more than one.
    Engine::SceneManager::RegisterScene(std::move(name), &Build);
}

void DailyRewardsTemplateScene::Build(Engine::Scene&) {
    auto templates = Parts::TemplateHolder();

    auto claimAll = AddPopup<CustomDailyRewardClaimAllPopupComponent>("Claim All Popup");
    // The pop-up's component is what AddPopup returns, so its object is fetched again to serve as
    // the parent of the button.
    claimAll->ClaimAllButton = AddButton(Ref<GameObject>(claimAll->GetGameObject()), "Claim All");

    auto reset = AddPopup<CustomDailyRewardResetPopupComponent>("Reset Popup");
    const Ref<GameObject> resetObject(reset->GetGameObject());
    reset->CancelButton = AddButton(resetObject, "Cancel");
    reset->ResetButton = AddButton(resetObject, "Reset");

    auto restore = AddPopup<CustomDailyRewardRestorePopupComponent>("Restore Popup");
    const Ref<GameObject> restoreObject(restore->GetGameObject());
    restore->CancelButton = AddButton(restoreObject, "Cancel");
    // The four currency buttons differ only in object name and in the field that holds them;
    // nothing here tells a button which currency it stands for.
    restore->CoinsButton = CurrencyButton(restoreObject, "Coins");
    restore->PremiumCurrencyButton = CurrencyButton(restoreObject, "Premium Currency");
    restore->SoftCurrencyButton = CurrencyButton(restoreObject, "Soft Currency");
    restore->IAPButton = CurrencyButton(restoreObject, "IAP");

    auto choice = AddPopup<CustomDailyRewardResetOrRestoreComponent>("Reset Or Restore");
    const Ref<GameObject> choiceObject(choice->GetGameObject());
    choice->ResetButton = AddButton(choiceObject, "Reset");
    choice->RestoreButton = AddButton(choiceObject, "Restore");
    // The choice holds references to the two pop-ups made above and does not own copies, so both
    // must exist by now.
    choice->ResetPopup = reset;
    choice->RestorePopup = restore;

    auto root = Parts::Root("Daily Rewards");
    auto container = root->AddComponent<CustomDailyRewardsContainerComponent>();
    container->DailyRewardsContainer = Parts::Child(root, "Rewards");
    // The template sits under the templates root and not under Rewards, because
    // DailyRewardsContainerComponent destroys the children of its container when it fills it. A
    // template kept there would go with the old rows.
    container->DailyRewardTemplate = Row(templates);
    container->ResetOrRestoreContainer = choice;
    container->ClaimAllPopup = claimAll;
}

} // namespace Vorbex::Template::DailyRewards
