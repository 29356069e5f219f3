#include "app/front/SceneReader.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingScene.h"
#include "game/cutting/MouseSlice.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DiggingManager.h"
#include "game/melting/MeltingManager.h"
#include "game/molding/MoldingManager.h"
#include "game/packaging/PackagingManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/serting/SertingManager.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/NecklaceUnlockPopup.h"
#include "game/ui/TooltipController.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"
#include "game/utils/BigIntFormatter.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/DisplayUnit.h"
#include "game/workshop/DisplayUnitBehaviour.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "platform/localisation/Localisation.h"
#include "platform/localisation/LocalisedText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Jewel::App::Front {
namespace {

using Terminal::Key;
using Act = Control::Act;

template <class T>
Engine::Ref<T> Find() {
    return Engine::Object::FindObjectOfType<T>();
}

std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : std::string(); }

std::string Translated(const std::string& term) {
    if (term.empty()) return {};
    const std::string text = Platform::Localisation::Localisation::GetTranslation(term);
    return text.empty() ? term : text;
}

std::string StateOf(const Engine::Ref<Engine::Animator>& animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : std::string();
}

std::string Percent(float ratio) {
    const int percent = static_cast<int>(std::floor(std::min(std::max(ratio, 0.0f), 1.0f) * 100.0f));
    return std::to_string(percent) + " %";
}

std::string Bar(float ratio, int width) {
    ratio = std::min(std::max(ratio, 0.0f), 1.0f);
    const int filled = static_cast<int>(std::lround(ratio * static_cast<float>(width)));
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '-') + "]";
}

// A scene button, offered only while the scene lets it be pressed.
void Offer(View& view, Key key, std::string label, const Engine::Ref<Engine::Button>& button, Act act = Act::Other,
           int option = -1, bool ordered = false) {
    if (!button || !button->IsInteractable()) return;
    view.controls.push_back(Control{key, std::move(label), [button] {
                                        if (button) button->Press();
                                    },
                                    act, option, ordered});
}

void OfferAction(View& view, Key key, std::string label, std::function<void()> press, Act act = Act::Other) {
    view.controls.push_back(Control{key, std::move(label), std::move(press), act});
}

Engine::Ref<Engine::Button> ButtonNamed(const char* name) {
    const auto object = Engine::GameObject::Find(name);
    return object ? object->GetComponent<Engine::Button>() : Engine::Ref<Engine::Button>();
}

Engine::Ref<Engine::Button> ButtonOf(const Engine::Ref<Tirvane::Upgrades::UpgradeBttnBehaviour>& choice) {
    return choice ? choice->GetGameObject()->GetComponent<Engine::Button>() : Engine::Ref<Engine::Button>();
}

std::shared_ptr<Tirvane::Ringbook::RingOrderManager::AvailableRingInfo> CurrentOrder() {
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    return orders ? orders->CurrentOrder : nullptr;
}

// ---- top bar ----

void ReadTopBar(View& view) {
    std::string line;
    if (const auto wallet = Find<Tirvane::PlayerWallet>()) {
        const float xp = wallet->_xpSlider ? wallet->_xpSlider->Value() : 0.0f;
        line = "Money " + TextOf(wallet->_cashField) + "   Level " + TextOf(wallet->_levelField) + "   XP " +
               TextOf(wallet->_xpField) + " " + Bar(xp, 10);
    }
    if (Find<Tirvane::Vip::VipManager>()) {
        line += Tirvane::Vip::VipManager::IsVipReady() ? "   VIP due!" : "   VIP " + [] {
            const auto vip = Find<Tirvane::Vip::VipManager>();
            return vip->_progressField.size() > 1 ? TextOf(vip->_progressField[1]) : std::string();
        }();
    }
    if (const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>()) {
        if (store->_notificationBttn && store->_notificationBttn->Alpha() > 0.0f) line += "   (!) store";
    }
    view.top.push_back(line);
}

// ---- order panel, shared by the stations ----

std::string OrderInWords(const Tirvane::Ringbook::RingOrderManager& orders,
                         const Tirvane::Ringbook::RingOrderManager::AvailableRingInfo& order) {
    const std::string text = order.ToString();
    const std::string material = text.substr(0, text.find(' '));
    std::string words = material + " gem, " + Translated("Gem shape name/" + orders.GetGemShapeName(order.gemType)) +
                        " cut, " + Translated("Ring color name/" + orders.GetRingMaterialName(order.ringMaterial));
    if (order.ringShape >= 0) {
        const char* kind = order.ringShape < 4 ? "Ring shape name/" : "Necklace shape name/";
        words += " " + Translated(kind + orders.GetRingShapeName(order.ringShape));
    }
    words += order.jewelType == Tirvane::RingGenerator::JewelType::NECKLACE ? " necklace" : " ring";
    return words;
}

void ReadOrderPanel(View& view) {
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    if (!orders || !orders->CurrentOrder) return;
    view.lines.push_back("Order: " + OrderInWords(*orders, *orders->CurrentOrder));
    static const char* const kPhases[] = {"dig", "cut", "polish", "melt", "mould"};
    std::string marks = "Marks:";
    for (std::size_t i = 0; i < 5; ++i) {
        const bool ok = i < orders->_validatedComponents.size() && orders->_validatedComponents[i] &&
                        orders->_validatedComponents[i]->ActiveSelf();
        const bool failed = i < orders->_failedComponents.size() && orders->_failedComponents[i] &&
                            orders->_failedComponents[i]->ActiveSelf();
        marks += std::string(" ") + kPhases[i] + (ok ? " ok" : failed ? " x" : " -");
    }
    view.lines.push_back(marks);
}

void ReadTip(View& view) {
    const auto tip = Find<Tirvane::Ui::TooltipController>();
    if (tip && tip->_shown && tip->_tipField) view.lines.push_back("Tip: " + Translated(tip->_tipField->Term()));
}

// The choices of a station: one digit per option, the ordered one marked, the selected one shown.
void ReadChoices(View& view, const char* what, const Engine::Ref<Tirvane::Upgrades::PhaseUpgradeManager>& list,
                 int first, int count, int selected, int ordered,
                 const std::function<std::string(int)>& name) {
    if (!list) return;
    std::string line = std::string(what) + ":";
    int digit = 1;
    for (int option = first; option < first + count && option < static_cast<int>(list->_upgradeBttns.size());
         ++option) {
        const bool unlocked = list->IsUnlocked(option);
        std::string label = name(option);
        if (option == ordered) label += " (ordered)";
        line += "  " + std::to_string(digit) + " " + label + (option == selected ? " [x]" : "") +
                (unlocked ? "" : " (locked)");
        if (unlocked) {
            Offer(view, Key::Char(static_cast<char>('0' + digit)), label, ButtonOf(list->_upgradeBttns[option]),
                  Act::Choose, option, option == ordered);
        }
        if (++digit > 9) break;
    }
    view.lines.push_back(line);
}

// ---- stations ----

void PointerControls(View& view, bool pointerHeld) {
    view.station.takesPointer = true;
    view.controls.push_back(Control{Key{Key::Kind::Left}, "arrows move", nullptr, Act::Other});
    view.controls.push_back(Control{Key::Char(' '), pointerHeld ? "release" : "press", nullptr, Act::Other});
}

void KeyS(View& view) {
    view.station.takesKeyS = true;
    OfferAction(view, Key::Char('s'), "key S", [] {
        Engine::Input::PressKey(Engine::KeyCode::S);
        Engine::Input::ReleaseKey(Engine::KeyCode::S);
    }, Act::GameKey);
}

bool ReadDigging(View& view, bool pointerHeld) {
    const auto digging = Find<Tirvane::Digging::DiggingManager>();
    if (!digging || !digging->_running) return false;
    view.name = "Digging";
    view.station.index = 0;
    int covered = 0;
    for (const auto& rock : digging->_diggableObject) {
        if (!rock) continue;
        const auto cover = rock->GetComponentInChildren<Tirvane::Digging::CuttableRockBehaviour>(true);
        if (cover && !cover->Discovered()) ++covered;
    }
    view.lines.push_back(digging->_showingDiscoveredGem ? "A rock is found!"
                                                        : "Rocks still covered: " + std::to_string(covered));
    PointerControls(view, pointerHeld);
    return true;
}

bool ReadCutting(View& view, bool pointerHeld) {
    const auto cutting = Find<Tirvane::Cutting::CuttingManager>();
    if (!cutting || !cutting->Running()) return false;
    view.name = "Cutting";
    view.station.index = 1;
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    const auto order = CurrentOrder();
    const int ordered = order ? static_cast<int>(order->gemType) : -1;
    const auto visibility = Find<Tirvane::Cutting::CutButtonsVisibility>();
    std::string line = "Cuts:";
    const int selected = cutting->CurrentSelectedShapeIndex();
    if (visibility && visibility->_buttons) {
        int digit = 1;
        for (const auto& button : visibility->_buttons->GetComponentsInChildren<Engine::Button>(true)) {
            const int option = digit - 1;
            std::string label = orders ? Translated("Gem shape name/" +
                                                    orders->GetGemShapeName(static_cast<Tirvane::RockGenerator::GemType>(option)))
                                       : "cut " + std::to_string(digit);
            if (option == ordered) label += " (ordered)";
            line += "  " + std::to_string(digit) + " " + label + (option == selected ? " [x]" : "");
            Offer(view, Key::Char(static_cast<char>('0' + digit)), label, button, Act::Choose, option, option == ordered);
            if (++digit > 9) break;
        }
    }
    view.lines.push_back(line);
    if (cutting->_mouseSlice) {
        char volume[96];
        std::snprintf(volume, sizeof volume, "Volume %.2f, target %.2f", cutting->_mouseSlice->CurrentMeshVolume(),
                      cutting->CurrentOkVolume());
        view.lines.push_back(volume);
    }
    if (StateOf(cutting->_uiAnimator) == "next") {
        if (const auto next = Engine::GameObject::Find("Next")) {
            Offer(view, Key::Char('n'), "next", next->GetComponent<Engine::Button>(), Act::Next);
        }
    }
    if (cutting->CanCut()) {
        PointerControls(view, pointerHeld);
        KeyS(view);
    }
    return true;
}

bool ReadMelting(View& view, bool pointerHeld) {
    const auto melting = Find<Tirvane::Melting::MeltingManager>();
    if (!melting || !melting->_running) return false;
    view.name = "Melting";
    view.station.index = 3;
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    const auto order = CurrentOrder();
    const auto& list = melting->_moldingColorPhaseUpgradeManager;
    if (!melting->_molded && list) {
        ReadChoices(view, "Metals", list, 0, static_cast<int>(list->_upgradeBttns.size()),
                    melting->CurrentSelectedRingMaterial(), order ? order->ringMaterial : -1, [&](int option) {
                        return orders ? Translated("Ring color name/" + orders->GetRingMaterialName(option))
                                      : "metal " + std::to_string(option);
                    });
    }
    view.lines.push_back("Melted " + Percent(melting->_currentRatio));
    if (!melting->_molded) KeyS(view);
    PointerControls(view, pointerHeld);
    return true;
}

bool ReadMoulding(View& view, bool pointerHeld) {
    const auto molding = Find<Tirvane::Molding::MoldingManager>();
    if (!molding || !molding->_running) return false;
    view.name = "Moulding";
    view.station.index = 4;
    const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
    const auto order = CurrentOrder();
    const auto& list = molding->_moldingShapePhaseUpgradeManager;
    if (!molding->_molded && list) {
        // Only the buttons of the ordered jewel type are shown.
        const bool necklace = molding->CurrentSelectedRingShape() >= 4;
        const int count = static_cast<int>(list->_upgradeBttns.size());
        ReadChoices(view, "Shapes", list, necklace ? 4 : 0, necklace ? count - 4 : std::min(4, count),
                    molding->CurrentSelectedRingShape(), order ? order->ringShape : -1, [&](int option) {
                        const char* kind = option < 4 ? "Ring shape name/" : "Necklace shape name/";
                        return orders ? Translated(kind + orders->GetRingShapeName(option))
                                      : "shape " + std::to_string(option);
                    });
    }
    view.lines.push_back("Mould filled " + Percent(molding->_currentRatio));
    if (!molding->_molded) KeyS(view);
    PointerControls(view, pointerHeld);
    return true;
}

bool ReadSetting(View& view, bool pointerHeld) {
    const auto setting = Find<Tirvane::Serting::SertingManager>();
    if (!setting || !setting->_running) return false;
    view.name = "Setting";
    view.station.index = 5;
    if (setting->_serted) {
        view.lines.push_back("The gem is set!");
    } else {
        char distance[64];
        if (setting->_distanceToRing > 1e30f) std::snprintf(distance, sizeof distance, "Gem to its place: -");
        else std::snprintf(distance, sizeof distance, "Gem to its place: %.2f", setting->_distanceToRing);
        view.lines.push_back(distance);
        KeyS(view);
    }
    PointerControls(view, pointerHeld);
    return true;
}

bool ReadPackaging(View& view) {
    const auto packaging = Find<Tirvane::Packaging::PackagingManager>();
    if (!packaging || !packaging->_running) return false;
    view.name = "Packaging";
    view.station.index = 6;
    view.lines.push_back("The jewel goes into its box...");
    return true;
}

bool ReadStation(View& view, bool pointerHeld) {
    const bool found = ReadDigging(view, pointerHeld) || ReadCutting(view, pointerHeld) ||
                       ReadMelting(view, pointerHeld) || ReadMoulding(view, pointerHeld) ||
                       ReadSetting(view, pointerHeld) || ReadPackaging(view);
    if (!found) return false;
    std::vector<std::string> station = std::move(view.lines);
    view.lines.clear();
    ReadTip(view);
    ReadOrderPanel(view);
    view.lines.insert(view.lines.end(), station.begin(), station.end());
    return true;
}

// ---- pop-ups ----

bool ReadUnlockPopups(View& view) {
    if (const auto popup = Find<Tirvane::Ui::LevelUpPopup>(); popup && popup->IsOpen) {
        view.name = "Level up";
        view.lines.push_back("Level up! " + TextOf(popup->_currentLevel) + " -> " + TextOf(popup->_nextLevel));
        if (popup->_unlockName) view.lines.push_back("Unlocked: " + Translated(popup->_unlockName->Term()));
        OfferAction(view, Key::Char('x'), "close", [popup] {
            if (popup) popup->Close();
        }, Act::Close);
        return true;
    }
    if (const auto popup = Find<Tirvane::Ui::NecklaceUnlockPopup>(); popup && popup->IsOpen) {
        view.name = "First necklace";
        view.lines.push_back("Necklaces unlocked! Level " + TextOf(popup->_currentLevel) + " -> " +
                             TextOf(popup->_nextLevel));
        OfferAction(view, Key::Char('x'), "close", [popup] {
            if (popup) popup->Close();
        }, Act::Close);
        return true;
    }
    return false;
}

bool ReadWatchingAd(View& view) {
    const auto ads = Find<Tirvane::AdsController>();
    if (!ads || !ads->_watching) return false;
    view.name = "Watching an ad";
    view.lines.push_back("Watching an ad...");
    return true;
}

bool ReadNoAds(View& view) {
    const auto offer = Find<Tirvane::NoAdsBehaviour>();
    if (!offer || !offer->_opened) return false;
    view.name = "No ads";
    view.lines.push_back("No more ads, golden tools and a bonus of " +
                         Tirvane::Utils::BigIntFormatter::Format(Tirvane::AdsController::kNoAdsBonus));
    OfferAction(view, Key::Char('b'), "buy", [offer] {
        if (offer) offer->Buy();
    }, Act::Buy);
    OfferAction(view, Key::Char('x'), "close", [offer] {
        if (offer) offer->Close();
    }, Act::Close);
    return true;
}

// ---- store ----

void ReadUnitPopup(View& view, Tirvane::Workshop::WorkshopUpgraderManager& store) {
    const auto unit = store._currentOpenedUnit;
    view.name = "Store upgrade";
    view.lines.push_back((unit ? unit->displayedName : std::string("Upgrade")) + ": level " +
                         TextOf(store._currentLevelField) + " -> " + TextOf(store._nextLevelField));
    view.lines.push_back("Bonus " + TextOf(store._currentBonusField) + " -> " + TextOf(store._nextBonusField) +
                         " (max " + TextOf(store._maxBonusField) + ")");
    const bool cash = store._buyBttnsAnimator && store._buyBttnsAnimator->GetBool("cash");
    const bool rwd = store._buyBttnsAnimator && store._buyBttnsAnimator->GetBool("rwd");
    if (cash) view.lines.push_back("Price " + TextOf(store._priceField) + " cash");
    if (rwd) view.lines.push_back("Price: watch an ad");
    if (!cash && !rwd) view.lines.push_back("At its last level");
    if (cash && store._cashBttnAnimator && store._cashBttnAnimator->GetBool("available")) {
        Offer(view, Key::Char('b'), "buy", ButtonNamed("DisplayUnitCashButtonPress"), Act::Buy);
    }
    if (rwd) Offer(view, Key::Char('w'), "watch ad", ButtonNamed("DisplayUnitRwdButtonPress"), Act::Buy);
    Offer(view, Key::Char('x'), "close", ButtonNamed("DisplayUnitCloseButton"), Act::Close);
}

void ReadStoreUnits(View& view, Tirvane::Workshop::WorkshopUpgraderManager& store) {
    int digit = 1;
    for (const auto& behaviour : store.displayUnits) {
        if (!behaviour || !behaviour->_displayUnitData) continue;
        auto& unit = *behaviour->_displayUnitData;
        const int level = unit.CurrentLevelIndex();
        std::string line = std::to_string(digit) + " " + unit.displayedName + "  level " + std::to_string(level + 1) +
                           "  bonus " + std::to_string(unit.CurrentBonus()) + " %";
        if (unit.IsMaxLevel()) {
            line += "  (last level)";
        } else if (unit.CurrentCurrency() == Tirvane::Workshop::DisplayUnits::DisplayUnit::Level::Currency::RWD) {
            line += "  next: watch an ad";
        } else {
            line += "  next: " + Tirvane::Utils::BigIntFormatter::Format(unit.CurrentCashValue()) + " cash";
        }
        view.lines.push_back(line);
        ++digit;
    }
    if (store._tutoIsOn) view.lines.push_back("Tip: pick an upgrade to improve your store");
}

bool ReadStore(View& view) {
    const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>();
    if (!store || !store->_isOpen) return false;
    if (store->_displayUnitOpen) {
        ReadUnitPopup(view, *store);
        return true;
    }
    view.name = "Store";
    ReadStoreUnits(view, *store);
    return true;
}

} // namespace

View SceneReader::Read(bool pointerHeld) {
    View view;
    ReadTopBar(view);
    if (!(ReadWatchingAd(view) || ReadUnlockPopups(view) || ReadNoAds(view) || ReadStation(view, pointerHeld) ||
          ReadStore(view))) {
        view.name = "Workshop";
    }
    view.controls.push_back(Control{Key::Char('q'), "quit", nullptr, Act::Quit});
    return view;
}

} // namespace Jewel::App::Front
