/*
 * Turns presses on the pop-up's buttons into calls on the manager. The animator flags are read at
 * the press, not at binding, so the cash button needs both "cash" and "available" to hold right
 * then.
 */
#include "game/workshop/StorePopupButtons.h"

#include "game/workshop/WorkshopUpgraderManager.h"

namespace Tirvane::Workshop {

void StorePopupButtons::Bind(const Engine::Ref<WorkshopUpgraderManager>& manager, Engine::Button& close,
                             Engine::Button& cash, Engine::Button& rwd) {
    close.OnClick().AddListener([manager] {
        if (manager) manager->CloseDisplayUnit();
    });
    cash.OnClick().AddListener([manager] {
        if (!manager || !manager->_buyBttnsAnimator->GetBool("cash")) return;
        if (!manager->_cashBttnAnimator->GetBool("available")) return;
        manager->ClickBuyWithCash();
    });
    rwd.OnClick().AddListener([manager] {
        if (manager && manager->_buyBttnsAnimator->GetBool("rwd")) manager->ClickBuyWithRwd();
    });
}

} // namespace Tirvane::Workshop
