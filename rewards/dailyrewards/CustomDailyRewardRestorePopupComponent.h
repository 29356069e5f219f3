#pragma once

#include "backend/application/Application.h"
#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/dailyrewards/CustomDailyRewardRestoreCurrencyButton.h"
#include "rewards/dailyrewards/DailyRewardPopupPromise.h"

#include <memory>

namespace Vorbex::Template::DailyRewards {

// Pays to mend a broken series: one button per restore price the daily-reward module has active, in the order
// coins, premium, soft, store, each labelled with its price. A module without all four entries gets no button.
// A refused payment is a warning and leaves it open; Cancel rejects with "User Cancelled".
class CustomDailyRewardRestorePopupComponent : public Engine::Behaviour {
public:
    Engine::Promise<void> Show() { return _restorePromise.Show(*this); }
    void Start() override;

    Engine::Ref<Engine::Button> CancelButton;
    Engine::Ref<CustomDailyRewardRestoreCurrencyButton> CoinsButton;
    Engine::Ref<CustomDailyRewardRestoreCurrencyButton> PremiumCurrencyButton;
    Engine::Ref<CustomDailyRewardRestoreCurrencyButton> SoftCurrencyButton;
    Engine::Ref<CustomDailyRewardRestoreCurrencyButton> IAPButton;

private:
    using ApplicationPtr = std::shared_ptr<Services::Nimbrel::Application>;

    void ShowPrices(const ApplicationPtr& application);

    DailyRewardPopupPromise _restorePromise;
};

} // namespace Vorbex::Template::DailyRewards
