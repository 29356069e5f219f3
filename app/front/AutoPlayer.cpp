/*
 * Decides once per call what a self-playing player does next, and turns that into presses of the
 * view's controls or moves of the pointer. Each call to Act first watches for a finished sale,
 * then sits out any settling wait, then takes one branch: the open store, a pop-up to close, the
 * current station, or the home and sale buttons. Whether the pointer is down is remembered between
 * calls, so digging and holding can last over many frames and end when another branch lets go. The
 * sale watcher gathers order, points and price over several calls before it reports one line.
 */
#include "app/front/AutoPlayer.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/crafting/RockBehaviour.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DiggingManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/DisplayUnit.h"
#include "game/workshop/DisplayUnitBehaviour.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "engine/settings/Screen.h"

namespace Jewel::App::Front {
namespace {

using ActKind = Control::Act;

// How long the bot gives the store's buttons to show before it leaves.
constexpr int kStoreLookFrames = 60;

template <class T>
Engine::Ref<T> Find() {
    return Engine::Object::FindObjectOfType<T>();
}

// A dirt block still lying in its heap over the ordered rock (any rock's when that one is bare).
bool NextBlock(Engine::Vector3& position) {
    const auto digging = Find<Tirvane::Digging::DiggingManager>();
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    if (!digging) return false;
    const Engine::GameObject* best = nullptr;
    // The first pass accepts only rocks of the current order's material, the second any rock. With
    // no current order nothing counts as ordered, so the second pass decides alone. Within a pass
    // the first fitting block in list order wins, not the nearest.
    for (int pass = 0; pass < 2 && best == nullptr; ++pass) {
        for (const auto& rock : digging->_diggableObject) {
            if (!rock) continue;
            const auto behaviour = rock->GetComponent<Tirvane::RockBehaviour>();
            const bool ordered = behaviour && orders && orders->CurrentOrder &&
                                 behaviour->CurrentRockMaterial() == orders->CurrentOrder->rockMaterial;
            if (pass == 0 && !ordered) continue;
            const auto cover = rock->GetComponentInChildren<Tirvane::Digging::CuttableRockBehaviour>(true);
            if (!cover) continue;
            for (const auto& block : cover->dirtBlocks) {
                if (!block) continue;
                const auto body = block->GetComponent<Engine::Rigidbody>();
                // A block under gravity has already come loose, so it is passed over; one with no
                // rigidbody still counts as lying in place.
                if (body && body->UseGravity()) continue;
                best = block.Get();
                break;
            }
            if (best != nullptr) break;
        }
    }
    if (best == nullptr) return false;
    position = best->GetTransform()->Position();
    return true;
}

} // namespace

// Presses once at the screen's centre and then only keeps the pointer down: while it is already
// held, further calls neither press again nor move it.
void AutoPlayer::Hold() {
    const Engine::Vector2 centre(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.5f);
    if (!held_) Engine::Input::PressPointer(centre);
    held_ = true;
}

void AutoPlayer::Release() {
    if (held_) Engine::Input::ReleasePointer();
    held_ = false;
}

void AutoPlayer::Dig() {
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::Vector3 block;
    if (camera == nullptr || !NextBlock(block)) {
        // Nothing left to aim at: the rock is coming out.
        Release();
        return;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(block);
    const Engine::Vector2 point(screen.x, screen.y);
    // The first call presses on the block; later ones drag the held pointer to the next target
    // without lifting it.
    if (held_) Engine::Input::MovePointer(point);
    else Engine::Input::PressPointer(point);
    held_ = true;
}

// Presses the first control of this kind that has a callback. True means only that the callback
// ran, not that the game changed, so callers use it to choose between fallbacks.
bool AutoPlayer::Press(const View& view, ActKind act) {
    for (const Control& control : view.controls) {
        if (control.act == act && control.press) {
            control.press();
            return true;
        }
    }
    return false;
}

// Picks the ordered option when the station offers it and it is not chosen yet.
bool AutoPlayer::PressChoice(const View& view) {
    for (const Control& control : view.controls) {
        if (control.act != ActKind::Choose || !control.ordered || !control.press) continue;
        // "[x]" in the label marks the option as chosen. Returning false here lets the caller go
        // on to the station's next step instead of pressing the same choice forever.
        if (control.label.find("[x]") != std::string::npos) return false;
        control.press();
        return true;
    }
    return false;
}

void AutoPlayer::StoreTurn(const View& view) {
    const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>();
    const auto wallet = Find<Tirvane::PlayerWallet>();
    if (!store || !wallet) return;
    // An open unit is dealt with before the list: buy if the view offers it, otherwise close the
    // unit and return to the store.
    if (store->_displayUnitOpen) {
        if (!Press(view, ActKind::Buy)) Press(view, ActKind::Close);
        return;
    }
    bool waiting = false;
    // Stops at nine because units are opened by the digit keys: index 2 is key '3' and bit 4 in
    // the visited mask.
    for (std::size_t i = 0; i < store->displayUnits.size() && i < 9; ++i) {
        const auto& unit = store->displayUnits[i];
        if (!unit || !unit->_displayUnitData || (visitedUnits_ & (1u << i)) != 0) continue;
        auto& data = *unit->_displayUnitData;
        // The maximum level is tested first, so a price is asked only of a unit that can still
        // rise. Units not priced in cash are skipped too.
        if (data.IsMaxLevel() ||
            data.CurrentCurrency() != Tirvane::Workshop::DisplayUnits::DisplayUnit::Level::Currency::CASH ||
            !wallet->CanSpendMoney(data.CurrentCashValue())) {
            continue;
        }
        // The units' buttons show a moment after the store opens (the tutorial shows one only).
        const Control* open = view.Find(Terminal::Key::Char(static_cast<char>('1' + i)));
        if (open == nullptr) {
            waiting = true;
            continue;
        }
        // Marked before the press, so each unit is opened at most once per visit, even if nothing
        // gets bought in it.
        visitedUnits_ |= 1u << i;
        open->press();
        return;
    }
    // Counts store turns rather than frames. Act waits two calls after each turn, so 60 turns take
    // about 180 calls. A turn with no affordable unit still hidden skips this wait and leaves at
    // once.
    if (waiting && ++storeFrames_ < kStoreLookFrames) return;
    if (Press(view, ActKind::Close)) {
        visitedUnits_ = 0;
        storeFrames_ = 0;
    }
}

void AutoPlayer::Act(const WorkshopScene& scene, const View& view,
                     const std::function<void(const std::string&)>& report) {
    if (view.name != lastView_) {
        lastView_ = view.name;
        waitFrames_ = 2; // let the new view settle a moment, as a player would look first
    }
    // Runs ahead of the wait and of every press, so a payment is noticed even on idle calls and
    // before the bot spends money in the store.
    WatchSale(scene, view, report);
    if (waitFrames_ > 0) {
        // A wait of 2 set after a press skips the next two calls; one set by a new view name also
        // uses up the current call.
        --waitFrames_;
        return;
    }
    const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>();
    // Must come before the general pop-up closing below, since the store has a Close control as
    // well and would be left before anything was bought.
    if (store && store->_isOpen && view.station.index < 0 && (view.name == "Store" || store->_displayUnitOpen)) {
        StoreTurn(view);
        waitFrames_ = 2;
        return;
    }
    // Pop-ups: close them (the VIP panel's skip and continue count as closing); a pop-up takes a frame to go.
    if (Press(view, ActKind::Close)) {
        waitFrames_ = 2;
        return;
    }
    switch (view.station.index) {
    case 0:
        Dig();
        return;
    case 1:
    case 2:
    case 5:
        Release();
        if (PressChoice(view)) return;
        if (view.station.takesKeyS) Press(view, ActKind::GameKey);
        return;
    case 3:
    case 4:
        // No release comes first here, unlike the stations above: the hold has to last from call
        // to call while the station takes S, and ends when it no longer does.
        if (PressChoice(view)) return;
        if (view.station.takesKeyS) Hold();
        else Release();
        return;
    case 6:
        Release();
        return;
    default:
        break;
    }
    Release();
    // The order is the preference: the first kind on offer is pressed and the rest are not tried,
    // so "x5" wins over a plain sale.
    if (Press(view, ActKind::Accept) || Press(view, ActKind::SellX5) || Press(view, ActKind::Sell) || Press(view, ActKind::Craft)) {
        waitFrames_ = 2;
    }
}

void AutoPlayer::WatchSale(const WorkshopScene& scene, const View& view,
                           const std::function<void(const std::string&)>& report) {
    const auto wallet = Find<Tirvane::PlayerWallet>();
    if (!wallet) return;
    // The order's text is kept from the first station call, because the report comes much later;
    // it stays until the report clears it for the next jewel.
    if (view.station.index >= 0 && order_.empty()) {
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        if (orders && orders->CurrentOrder) order_ = orders->CurrentOrder->ToString();
    }
    // Testing paid_ as well keeps a "Sale" view that lingers after the payment from starting a
    // second record of the same jewel.
    if (view.name == "Sale" && !selling_ && !paid_) {
        selling_ = true;
        points_ = scene.crafting ? scene.crafting->CurrentOrderCompletion() : 0;
        moneyBefore_ = wallet->CurrentPlayerMoney();
    }
    // Any change in the money ends the sale, and the difference is the price: 500 before and 620
    // now gives 120.
    if (selling_ && wallet->CurrentPlayerMoney() != moneyBefore_) {
        selling_ = false;
        paid_ = true;
        price_ = wallet->CurrentPlayerMoney() - moneyBefore_;
    }
    // The line waits until the loop has gone on past the sale and the VIP meter.
    const bool movedOn = view.name == "Home" || view.name == "Store" || view.name == "VIP customer";
    if (!paid_ || !movedOn) return;
    paid_ = false;
    ++sold_;
    const bool vipDue = Tirvane::Vip::VipManager::IsVipReady();
    report("Jewel " + std::to_string(sold_) + ": " + order_ + ", " + std::to_string(points_) + " points, paid " +
           std::to_string(price_) + ", money " + std::to_string(wallet->CurrentPlayerMoney()) + ", level " +
           std::to_string(wallet->CurrentShopLevel()) + ", VIP " +
           (vipDue ? std::string("due") : std::to_string(Tirvane::Vip::VipManager::CurrentVipProgress()) + "/100"));
    order_.clear();
}

} // namespace Jewel::App::Front
