/*
 * Turns the live game scene into one View: text lines, a panel name, hints for the station and the
 * controls that can be used at this moment. Read fills the top bar, then tries the panel readers
 * in order of priority, and the first to return true owns the screen. A reader returns false
 * before it writes anything, so a refused panel leaves no trace in the view. The readers share the
 * view through Reader, and the controls they add carry callbacks that run later, when a key is
 * pressed.
 */
#include "app/front/SceneReader.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/NoAdsBehaviour.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/customers/CustomerManager.h"
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingScene.h"
#include "game/cutting/MouseSlice.h"
#include "game/digging/CuttableRockBehaviour.h"
#include "game/digging/DiggingManager.h"
#include "game/melting/MeltingManager.h"
#include "game/molding/MoldingManager.h"
#include "game/packaging/PackagingManager.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"
#include "game/serting/SertingManager.h"
#include "game/sharpening/SharpableObject.h"
#include "game/sharpening/SharpeningManager.h"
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
#include "game/workshop/WorkshopInputManager.h"
#include "game/workshop/WorkshopAnimator.h"
#include "game/workshop/WorkshopManager.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "monetization/rating/AndroidRateUsPopUp.h"
#include "platform/android/RateUsPlugin.h"
#include "platform/localisation/Localisation.h"
#include "platform/localisation/LocalisedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Jewel::App::Front {
namespace {

using Terminal::Key;
using ActKind = Control::Act;
using Order = Tirvane::Ringbook::RingOrderManager::AvailableRingInfo;

// Searches the scene anew on each call, so nothing found here is kept from one reading to the
// next. The result is empty when there is no such object, and callers must test it before use.
template <class T>
Engine::Ref<T> Find() {
    return Engine::Object::FindObjectOfType<T>();
}

// A missing text field reads as an empty string, so callers can join the parts of a line without
// testing each field.
std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : std::string(); }

// A term's text; without a translation, the term's last part ("Gem shape name/Oval" shows "Oval").
std::string Translated(const std::string& term) {
    if (term.empty()) return {};
    // An empty result and the term itself both count as "no translation" and lead to the fallback
    // below.
    const std::string text = Platform::Localisation::Localisation::GetTranslation(term);
    if (!text.empty() && text != term) return text;
    // The last slash decides, so "a/b/c" shows "c", and a term without a slash is shown whole.
    const auto slash = term.find_last_of('/');
    return slash == std::string::npos ? term : term.substr(slash + 1);
}

// Works from the field's term rather than from its displayed text, so the fallback of Translated
// applies here too.
std::string TermOf(const Engine::Ref<Platform::Localisation::LocalisedText>& text) {
    return text ? Translated(text->Term()) : std::string();
}

// The name of the current state on layer 0. A missing animator gives an empty name, which matches
// none of the state names the readers compare with.
std::string StateOf(const Engine::Ref<Engine::Animator>& animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : std::string();
}

// A missing animator reads as false, so a control that depends on such a flag is left out rather
// than offered by mistake.
bool BoolOf(const Engine::Ref<Engine::Animator>& animator, const char* name) {
    return animator && animator->GetBool(name);
}

// The last of these triggers the animator was given (its panel's phase); empty when none.
std::string LastTrigger(const Engine::Ref<Engine::Animator>& animator, std::initializer_list<const char*> names) {
    if (!animator) return {};
    const auto& calls = animator->Calls();
    // Walks from the newest call backwards and passes over other kinds of calls and unlisted
    // triggers. After "show", "show_boost" and then an unlisted trigger, the result is
    // "show_boost".
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->kind != Engine::AnimatorCall::Kind::SetTrigger) continue;
        for (const char* name : names) {
            if (call->name == name) return name;
        }
    }
    return {};
}

// Rounds down so that 100 % appears only when the ratio is really full: 0.999 gives "99 %". Ratios
// outside 0 to 1 are clamped first.
std::string Percent(float ratio) {
    const int percent = static_cast<int>(std::floor(std::clamp(ratio, 0.0f, 1.0f) * 100.0f));
    return std::to_string(percent) + " %";
}

// Rounds to the nearest cell: a ratio of 0.46 at width 10 gives 4.6, so five '#' and five '-'. The
// clamp keeps the filled part between 0 and the width; without it a negative count would turn into
// a huge string length.
std::string Bar(float ratio, int width) {
    const int filled = static_cast<int>(std::lround(std::clamp(ratio, 0.0f, 1.0f) * static_cast<float>(width)));
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '-') + "]";
}

// Lives for a single Read call and writes into that call's view through the reference, which is
// why its methods can be const. No callback stored in a control may capture the Reader, because
// controls outlive it.
struct Reader {
    const WorkshopScene& scene;
    View& view;
    bool held;

    // An unknown name gives an empty reference, which Offer drops, so a button the scene lacks
    // simply shows no control.
    Engine::Ref<Engine::Button> ButtonNamed(const std::string& name) const {
        const auto found = scene.buttons.find(name);
        return found == scene.buttons.end() ? Engine::Ref<Engine::Button>() : found->second;
    }

    // A scene button, offered only while the scene lets it be pressed.
    void Offer(Key key, std::string label, const Engine::Ref<Engine::Button>& button, ActKind act = ActKind::Other,
               int option = -1, bool ordered = false) const {
        if (!button || !button->IsInteractable()) return;
        // The callback holds its own reference and tests it again, because the press comes after
        // the reading and the button may be gone by then. Whether the button is interactable is
        // judged at reading time.
        view.controls.push_back(Control{key, std::move(label), [button] {
                                            if (button) button->Press();
                                        },
                                        act, option, ordered});
    }
    // For buttons known by their scene name. It carries no option number or ordered mark, so
    // station choices use the overload above.
    void Offer(Key key, std::string label, const std::string& button, ActKind act = ActKind::Other) const {
        Offer(key, std::move(label), ButtonNamed(button), act);
    }

    // ---- top bar ----

    void TopBar() const {
        std::string line;
        if (const auto wallet = Find<Tirvane::PlayerWallet>()) {
            const float xp = wallet->_xpSlider ? wallet->_xpSlider->NormalizedValue() : 0.0f;
            // The experience as the bar means it: the whole points counted up so far in the shown level, against
            // that level's threshold (the wallet's own text keeps the fractions of its count-up and a fixed 100).
            const auto counted = static_cast<long long>(std::floor(std::max(wallet->_shownShopXp, 0.0f)));
            // The numbers come from the wallet's shown values, so they move with its count-up:
            // 34.7 shown points print as 34. The bar is drawn from the slider, not computed from
            // these two numbers.
            line = "Money " + TextOf(wallet->_cashField) + "   Level " + TextOf(wallet->_levelField) + "   XP " +
                   std::to_string(counted) + " / " +
                   std::to_string(Tirvane::PlayerWallet::GetXpToNextLevel(wallet->_shownShopLevel)) + " " +
                   Bar(xp, 10);
        }
        // The due mark takes the place of the meter. The meter text here is entry 1 of the
        // progress fields, while the VIP panel reads entry 0, so it appears only if the list holds
        // at least two.
        if (const auto vip = Find<Tirvane::Vip::VipManager>()) {
            if (Tirvane::Vip::VipManager::IsVipReady()) line += "   VIP due!";
            else if (vip->_progressField.size() > 1) line += "   VIP " + TextOf(vip->_progressField[1]);
        }
        if (const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>()) {
            // The notification counts as present when it is visible at all, that is, with an alpha
            // above zero.
            if (store->_notificationBttn && store->_notificationBttn->Alpha() > 0.0f) line += "   (!) store";
        }
        // Pushed even when no wallet was found and the text is empty, so the bar keeps its line.
        view.top.push_back(line);
    }

    // ---- the order ----

    static std::string OrderInWords(const Tirvane::Ringbook::RingOrderManager& orders, const Order& order) {
        // The material is whatever stands before the first space of ToString, so a change in that
        // format would show up on screen. Without a space the whole text is taken.
        const std::string text = order.ToString();
        std::string material = text.substr(0, text.find(' '));
        // Keeps the first letter and lowers the rest, so "RUBY" becomes "Ruby". The size test
        // keeps begin() + 1 inside the string when it is empty, and the unsigned char parameter
        // keeps tolower defined for bytes above 127.
        if (material.size() > 1) {
            std::transform(material.begin() + 1, material.end(), material.begin() + 1,
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        std::string words = material + ", " +
                            Translated("Gem shape name/" + orders.GetGemShapeName(order.gemType)) + " cut, " +
                            Translated("Ring color name/" + orders.GetRingMaterialName(order.ringMaterial));
        // A negative shape means none is given, and that part of the text is left out.
        if (order.ringShape >= 0) {
            // Shape numbers below 4 are rings and those from 4 on are necklaces, each with its own
            // term prefix. Moulding and the ring book split at the same number, so the three
            // places must change together.
            const char* kind = order.ringShape < 4 ? "Ring shape name/" : "Necklace shape name/";
            words += ", " + Translated(kind + orders.GetRingShapeName(order.ringShape));
        }
        // The closing noun follows the jewel type, not the shape number, so it is right even for
        // an order without a shape.
        return words + (order.jewelType == Tirvane::RingGenerator::JewelType::NECKLACE ? " necklace" : " ring");
    }

    void OrderPanel() const {
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        // Without a current order neither the order line nor the marks are shown.
        if (!orders || !orders->CurrentOrder) return;
        view.lines.push_back("Order: " + OrderInWords(*orders, *orders->CurrentOrder));
        // A name's position here is also its index in the validated and failed component lists, so
        // the order must match theirs.
        static const char* const kPhases[] = {"dig", "cut", "polish", "melt", "mould"};
        std::string marks = "Marks:";
        for (std::size_t i = 0; i < 5; ++i) {
            // A list that is too short, an empty reference and an inactive object all count as
            // "not marked".
            const auto active = [i](const std::vector<Engine::Ref<Engine::GameObject>>& marks_) {
                return i < marks_.size() && marks_[i] && marks_[i]->ActiveSelf();
            };
            // The validated mark is tested first, so it wins if both are active. A phase with
            // neither mark gets a dash.
            marks += std::string("  ") + kPhases[i] +
                     (active(orders->_validatedComponents) ? " ok" : active(orders->_failedComponents) ? " x" : " -");
        }
        view.lines.push_back(marks);
    }

    // Station calls this after it has set its own lines aside, which puts the tip above the order
    // and the station's text.
    void Tip() const {
        const auto tip = Find<Tirvane::Ui::TooltipController>();
        if (tip && tip->_shown && tip->_tipField) view.lines.push_back("Tip: " + TermOf(tip->_tipField));
    }

    // A station's choices, one digit each from 1; the ordered one marked, the chosen one ticked.
    void Choices(const char* what, const Engine::Ref<Tirvane::Upgrades::PhaseUpgradeManager>& list, int first,
                 int count, int selected, int ordered, const std::function<std::string(int)>& name) const {
        if (!list) return;
        std::string line = std::string(what) + ":";
        int digit = 1;
        // Digits count from 1 whatever the first option is: with first 4 and count 3, keys 1 to 3
        // choose options 4 to 6. The second test stops at the end of the button list even if the
        // count promises more.
        for (int option = first; option < first + count && option < static_cast<int>(list->_upgradeBttns.size());
             ++option, ++digit) {
            // One key press can carry a single digit, so options past the ninth are not listed.
            if (digit > 9) break;
            const bool unlocked = list->IsUnlocked(option);
            std::string label = name(option) + (option == ordered ? " (ordered)" : "");
            line += "  " + std::to_string(digit) + " " + label + (option == selected ? " [x]" : "") +
                    (unlocked ? "" : " (locked)");
            // A locked option stays in the line and uses up its digit but gets no control, so the
            // other numbers do not shift when it is unlocked.
            if (!unlocked || !list->_upgradeBttns[option]) continue;
            Offer(Key::Char(static_cast<char>('0' + digit)), label + (option == selected ? " [x]" : ""),
                  list->_upgradeBttns[option]->GetGameObject()->GetComponent<Engine::Button>(), ActKind::Choose, option,
                  option == ordered);
            // Offer adds nothing when the button is missing or not interactable, so the last
            // control is checked before it is given its group.
            if (!view.controls.empty() && view.controls.back().act == ActKind::Choose) view.controls.back().group = "choose";
        }
        view.lines.push_back(line);
    }

    // ---- stations ----

    void Pointer() const {
        // Tells the view's user that pointer input belongs to this station. The two controls below
        // have no callback: they describe the keys, and the pointer itself has to be moved and
        // pressed elsewhere.
        view.station.takesPointer = true;
        view.controls.push_back(Control{Key{Key::Kind::Left}, "move", nullptr});
        // The label names what the next press of space will do, so it changes with the state of
        // the pointer passed to Read.
        view.controls.push_back(Control{Key::Char(' '), held ? "release" : "press", nullptr});
    }

    // Marks the station as one that listens to the game's S key and offers that key as a control.
    void KeyS() const {
        view.station.takesKeyS = true;
        // Press and release go out in the same call, so no later step has to remember to let the
        // key go.
        view.controls.push_back(Control{Key::Char('s'), "key S", [] {
                                            Engine::Input::PressKey(Engine::KeyCode::S);
                                            Engine::Input::ReleaseKey(Engine::KeyCode::S);
                                        },
                                        ActKind::GameKey});
    }

    // Claims the screen while the digging manager runs. The pointer is offered the whole time,
    // also while a found gem is being shown.
    bool Digging() const {
        const auto digging = scene.digging.manager;
        if (!digging || !digging->_running) return false;
        view.name = "Digging";
        view.station.index = 0;
        int covered = 0;
        for (const auto& rock : digging->_diggableObject) {
            if (!rock) continue;
            // A rock without a cover component is not counted. With three rocks, one discovered
            // and one lacking a cover, the line says 1.
            const auto cover = rock->GetComponentInChildren<Tirvane::Digging::CuttableRockBehaviour>(true);
            if (cover && !cover->Discovered()) ++covered;
        }
        // While the found gem is on show, the message replaces the count.
        view.lines.push_back(digging->_showingDiscoveredGem ? "A rock is found!"
                                                            : "Rocks still covered: " + std::to_string(covered));
        Pointer();
        return true;
    }

    // Before the first cut the slicer knows no volume yet: the rock's own body tells it; the target is known once
    // a cut is chosen.
    static std::string VolumeLine(const Tirvane::Cutting::CuttingManager& cutting) {
        // Readings of 999 or more stand for "not known yet", for the volume as well as for the
        // target. The caller must have checked _mouseSlice, which is used below without a test.
        constexpr float kUnknown = 999.0f;
        // Two decimals, so 3.14159 prints as "3.14".
        const auto number = [](float value) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
            return std::string(text);
        };
        std::string volume = "-";
        if (cutting._mouseSlice->CurrentMeshVolume() < kUnknown) {
            volume = number(cutting._mouseSlice->CurrentMeshVolume());
        } else if (const auto& body = cutting.Cutable()) {
            // Measures the mesh of the uncut body. If the body has no filter or no mesh, the
            // volume stays a dash.
            const auto filter = body->GetGameObject()->GetComponent<Engine::MeshFilter>();
            if (filter && filter->SharedMesh()) volume = number(Tirvane::Cutting::MouseSlice::VolumeOfMesh(*filter->SharedMesh()));
        }
        const float target = cutting.CurrentOkVolume();
        // A rock of 12.5 with no cut chosen reads "Volume 12.50, target -".
        return "Volume " + volume + ", target " + (target < kUnknown ? number(target) : std::string("-"));
    }

    bool Cutting() const {
        const auto cutting = scene.cutting.manager;
        if (!cutting || !cutting->Running()) return false;
        view.name = "Cutting";
        view.station.index = 1;
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        const auto order = orders ? orders->CurrentOrder : nullptr;
        // The gem type's number is compared directly with the button's index, so the enum and the
        // button list must keep the same order. Without an order, -1 matches no button.
        const int ordered = order ? static_cast<int>(order->gemType) : -1;
        const int selected = cutting->CurrentSelectedShapeIndex();
        std::string line = "Cuts:";
        // Stops at nine because every cut is chosen with one digit key.
        for (std::size_t i = 0; i < scene.cutting.cutButtonList.size() && i < 9; ++i) {
            const int option = static_cast<int>(i);
            std::string label =
                orders ? Translated("Gem shape name/" +
                                    orders->GetGemShapeName(static_cast<Tirvane::RockGenerator::GemType>(option)))
                       : "cut " + std::to_string(option + 1);
            if (option == ordered) label += " (ordered)";
            if (option == selected) label += " [x]";
            const auto& button = scene.cutting.cutButtonList[i];
            // A button that cannot be pressed is left out of the line altogether, before its lock
            // is looked at. The remaining cuts keep their numbers: option 2 is key 3 even when
            // option 0 is missing.
            if (!button || !button->IsInteractable()) continue;
            const auto& unlocks = cutting->_cuttingPhaseUpgradeManager;
            // A locked cut is still named, so the player sees that it exists, but it gets no
            // control. Without an upgrade manager nothing counts as locked.
            if (unlocks && !unlocks->IsUnlocked(option)) {
                line += "  " + std::to_string(option + 1) + " " + label + " (locked)";
                continue;
            }
            line += "  " + std::to_string(option + 1) + " " + label;
            Offer(Key::Char(static_cast<char>('1' + option)), label, button, ActKind::Choose, option,
                  option == ordered);
            if (!view.controls.empty() && view.controls.back().act == ActKind::Choose) view.controls.back().group = "cut";
        }
        // The bare heading means no cut was listed, and then the line is dropped.
        if (line != "Cuts:") view.lines.push_back(line);
        if (cutting->_mouseSlice) view.lines.push_back(VolumeLine(*cutting));
        // Needs the panel's animator to be in its "next" state, in addition to the interactable
        // test made by Offer.
        if (StateOf(cutting->_uiAnimator) == "next") Offer(Key::Char('n'), "next", scene.cutting.nextButton, ActKind::Next);
        // The slicing inputs appear only while the manager accepts a cut; choosing a shape does
        // not depend on this.
        if (cutting->CanCut()) {
            Pointer();
            KeyS();
        }
        return true;
    }

    // Claims the screen while polishing runs. Its manager is searched for, unlike those of the
    // other stations, which the scene holds.
    bool Polishing() const {
        const auto polishing = Find<Tirvane::Sharpening::SharpeningManager>();
        if (!polishing || !polishing->_running) return false;
        view.name = "Polishing";
        view.station.index = 2;
        int cells = 0;
        if (polishing->_sharpableObject) {
            // The work left is counted from the object's box colliders: those whose object still
            // has the tag "Sharpable" are unpolished cells.
            for (const auto& cell : polishing->_sharpableObject->GetComponentsInChildren<Engine::BoxCollider>(true)) {
                if (cell && cell->GetGameObject()->CompareTag("Sharpable")) ++cells;
            }
        }
        // Without an object to polish the station counts as finished. S is then withdrawn, but the
        // pointer stays, so a press that is still held can be released.
        const bool polished = !polishing->_sharpableObject || polishing->_sharpableObject->Discovered();
        view.lines.push_back(polished ? "Polished!" : "Polish cells left: " + std::to_string(cells));
        if (!polished) KeyS();
        Pointer();
        return true;
    }

    // Melting and moulding: the choices of `list` (from `first`, `count` of them) until the bowl is full, the
    // progress, then only the pointer's release.
    struct Filling {
        // Filled by position in Melting and Moulding, so changing the order of these fields means
        // changing both calls.
        const char* name;
        int index;
        const char* choices;
        const char* progress;
        // A reference to the manager's own list, valid because the struct is a temporary that
        // lives only for the call to Fill.
        const Engine::Ref<Tirvane::Upgrades::PhaseUpgradeManager>& list;
        // The selected and ordered values are indices into the whole list, not offsets from the
        // first option. An ordered value of -1 marks nothing.
        int first, count, selected, ordered;
        float ratio;
        bool full;
    };
    // Lays out the panel that Melting and Moulding share. The callback turns an option number into
    // its display name, which is the part that differs between them.
    void Fill(const Filling& f, const std::function<std::string(const Tirvane::Ringbook::RingOrderManager&, int)>& name) const {
        view.name = f.name;
        view.station.index = f.index;
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        // Once the bowl or mould is full the choice no longer matters, so the whole line of
        // options goes away.
        if (!f.full && f.list) {
            Choices(f.choices, f.list, f.first, f.count, f.selected, f.ordered, [&](int option) {
                // Names need the order manager; without it, option 0 is shown as "option 1".
                return orders ? name(*orders, option) : "option " + std::to_string(option + 1);
            });
        }
        view.lines.push_back(std::string(f.progress) + " " + Percent(f.ratio));
        if (!f.full) KeyS();
        Pointer();
    }

    // Shares ownership of the order, so it stays valid for the caller even if the manager moves on
    // to another. Empty when there is no manager or no order.
    static std::shared_ptr<Order> CurrentOrder() {
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        return orders ? orders->CurrentOrder : nullptr;
    }

    bool Melting() const {
        const auto melting = scene.meltAndMold.melting;
        if (!melting || !melting->_running) return false;
        const auto order = CurrentOrder();
        const auto& list = melting->_moldingColorPhaseUpgradeManager;
        // Every button in this list is a metal, so the range is the full list, and an option's
        // index is the ring material number compared with the order. A missing list gives a count
        // of 0.
        Fill({"Melting", 3, "Metals", "Melted", list, 0, list ? static_cast<int>(list->_upgradeBttns.size()) : 0,
              melting->CurrentSelectedRingMaterial(), order ? order->ringMaterial : -1, melting->_currentRatio,
              melting->_molded},
             [](const Tirvane::Ringbook::RingOrderManager& orders, int option) {
                 return Translated("Ring color name/" + orders.GetRingMaterialName(option));
             });
        return true;
    }

    bool Moulding() const {
        const auto molding = scene.meltAndMold.molding;
        if (!molding || !molding->_running) return false;
        const auto order = CurrentOrder();
        const auto& list = molding->_moldingShapePhaseUpgradeManager;
        // The buttons of one jewel type show: rings below 4, necklaces from 4.
        const bool necklace = molding->CurrentSelectedRingShape() >= 4;
        // With ten buttons, rings use options 0 to 3 and necklaces options 4 to 9. A list shorter
        // than four gives a negative necklace count, and the loop in Choices then does not run.
        const int count = list ? static_cast<int>(list->_upgradeBttns.size()) : 0;
        Fill({"Moulding", 4, "Shapes", "Mould filled", list, necklace ? 4 : 0, necklace ? count - 4 : std::min(4, count),
              molding->CurrentSelectedRingShape(), order ? order->ringShape : -1, molding->_currentRatio,
              molding->_molded},
             [](const Tirvane::Ringbook::RingOrderManager& orders, int option) {
                 // Options keep their numbers from the full list, so the first necklace is option
                 // 4 although its key is 1.
                 const char* kind = option < 4 ? "Ring shape name/" : "Necklace shape name/";
                 return Translated(kind + orders.GetRingShapeName(option));
             });
        return true;
    }

    bool Setting() const {
        const auto setting = scene.serting.manager;
        if (!setting || !setting->_running) return false;
        view.name = "Setting";
        view.station.index = 5;
        // After the gem is set the distance and key S disappear, while the pointer remains for the
        // release.
        if (setting->_serted) {
            view.lines.push_back("The gem is set!");
        } else {
            char distance[64];
            // A distance above 1e30 is treated as not measured yet and shown as a dash instead of
            // a long row of digits.
            if (setting->_distanceToRing > 1e30f) std::snprintf(distance, sizeof distance, "Gem to its place: -");
            else std::snprintf(distance, sizeof distance, "Gem to its place: %.2f", setting->_distanceToRing);
            view.lines.push_back(distance);
            // The wait that S ends begins once the gem has come in (its dragging smoothing time is set then).
            if (setting->_rockPositionSmoothTime == setting->_rockPositionSmoothTimeDrag) KeyS();
        }
        Pointer();
        return true;
    }

    // Nothing is asked of the player here, so the panel adds no controls of its own.
    bool Packaging() const {
        const auto packaging = scene.packaging.manager;
        if (!packaging || !packaging->_running) return false;
        view.name = "Packaging";
        view.station.index = 6;
        view.lines.push_back("The jewel goes into its box...");
        return true;
    }

    bool Station() const {
        // The readers run in the order of their station index, and the first one that is running
        // ends the search.
        if (!(Digging() || Cutting() || Polishing() || Melting() || Moulding() || Setting() || Packaging())) return false;
        // The station has to be read first to know whether there is one, yet its text belongs at
        // the bottom. Its lines are therefore moved out and put back after the tip and the order.
        // The clear is needed because a moved-from vector has no guaranteed content.
        std::vector<std::string> station = std::move(view.lines);
        view.lines.clear();
        Tip();
        OrderPanel();
        view.lines.insert(view.lines.end(), station.begin(), station.end());
        return true;
    }

    // ---- pop-ups ----

    bool UnlockPopups() const {
        // This pop-up is looked at first: if both are open, the necklace one is read only after
        // this one has closed.
        if (const auto popup = Find<Tirvane::Ui::LevelUpPopup>(); popup && popup->IsOpen) {
            view.name = "Level up";
            view.lines.push_back("Level " + TextOf(popup->_currentLevel) + " -> " + TextOf(popup->_nextLevel));
            // A level that brings nothing new has no name to show, and the line is skipped.
            const std::string unlocked = TermOf(popup->_unlockName);
            if (!unlocked.empty()) view.lines.push_back("Unlocked: " + unlocked);
            Offer(Key::Char('x'), "close", "LevelUpPopupCloseButton", ActKind::Close);
            return true;
        }
        if (const auto popup = Find<Tirvane::Ui::NecklaceUnlockPopup>(); popup && popup->IsOpen) {
            view.name = "First necklace";
            view.lines.push_back("Necklaces are unlocked! Level " + TextOf(popup->_currentLevel) + " -> " +
                                 TextOf(popup->_nextLevel));
            Offer(Key::Char('x'), "close", "NecklaceUnlockPopupCloseButton", ActKind::Close);
            return true;
        }
        return false;
    }

    // While the ad plays no control is added, so quit, which Read appends, is the only one left.
    bool WatchingAd() const {
        const auto ads = Find<Tirvane::AdsController>();
        if (!ads || !ads->_watching) return false;
        view.name = "Watching an ad";
        view.lines.push_back("An ad is playing...");
        return true;
    }

    bool NoAds() const {
        const auto offer = Find<Tirvane::NoAdsBehaviour>();
        if (!offer || !offer->_opened) return false;
        view.name = "No ads";
        // The amount is formatted from the constant in AdsController, so the text follows any
        // change made there.
        view.lines.push_back("No more ads, golden tools and " +
                             Tirvane::Utils::BigIntFormatter::Format(Tirvane::AdsController::kNoAdsBonus) + " cash");
        Offer(Key::Char('b'), "buy", "NoAdsBuyButton", ActKind::Other);
        Offer(Key::Char('x'), "close", "NoAdsCloseButton", ActKind::Close);
        return true;
    }

    bool VipPanel() const {
        const auto vip = Find<Tirvane::Vip::VipManager>();
        if (!vip) return false;
        // The panel's phase is taken from the last of its own triggers. "hide" has to be in the
        // list: without it an earlier "show" would be found and a closed panel would still count
        // as open.
        const std::string phase = LastTrigger(vip->_mainAnimator, {"show", "show_boost", "show_continue", "hide"});
        if (phase.empty() || phase == "hide") return false;
        view.name = "VIP";
        view.lines.push_back("VIP meter " + (vip->_progressField.empty() ? std::string() : TextOf(vip->_progressField[0])) +
                             "   " + TextOf(vip->_valuePerRingField) + " for this jewel");
        // In the plain "show" phase neither branch applies, so the meter is displayed with nothing
        // to press yet.
        if (phase == "show_boost") {
            view.lines.push_back("Boost the meter (" + TextOf(vip->_boostValueField) + ") with an ad?");
            // Entry 0 belongs to the boost in this panel and entry 1 to the one on the home
            // screen. The ad is offered only when its animator reports it available, but skipping
            // does not depend on that.
            if (!vip->_rwdBttns.empty() && BoolOf(vip->_rwdBttns[0], "available")) {
                Offer(Key::Char('w'), "boost (ad)", "VipBoostButton");
            }
            Offer(Key::Char('k'), "skip", "VipSkipButton", ActKind::Close);
        } else if (phase == "show_continue") {
            Offer(Key{Key::Kind::Enter}, "continue", "VipContinueButton", ActKind::Close);
        }
        return true;
    }

    bool Book() const {
        if (!scene.workshop || !scene.workshop->_bookIsOpen) return false;
        const auto book = Find<Tirvane::Ringbook::RingbookManager>();
        // The book is open by the workshop's flag even if its manager is not found. The panel then
        // has a name and a close button but no entries.
        view.name = "Ring book";
        if (book) {
            view.lines.push_back(TermOf(book->_titleField) + "   page " + TextOf(book->_pageNumber) + "   collected " +
                                 TextOf(book->_currentCollectedRingCountField));
        }
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        // Converted to an unsigned size so that one comparison below rejects any page outside the
        // list; a negative index becomes a very large number.
        const auto page = static_cast<std::size_t>(book ? book->_currentPageIndex : 0);
        if (book && orders && page < book->_ringPageDatas.size() && book->_ringPageDatas[page]) {
            const auto& entries = book->_ringPageDatas[page]->_ringDatas;
            // Entry i is drawn in slot i, so the shorter of the two lists sets the end.
            for (std::size_t i = 0; i < entries.size() && i < book->ringSlotBehaviours.size(); ++i) {
                const auto& slot = book->ringSlotBehaviours[i];
                if (!slot) continue;
                // A temporary order is put together so that book entries are worded by the same
                // code as real orders. Its jewel type comes from the shape: 3 is a ring, 4 a
                // necklace.
                Order entry;
                entry.rockMaterial = entries[i]._rockMaterial();
                entry.gemType = entries[i]._gemType();
                entry.ringShape = entries[i]._ringShape;
                entry.ringMaterial = entries[i]._ringMaterial;
                entry.jewelType = entries[i]._ringShape < 4 ? Tirvane::RingGenerator::JewelType::RING
                                                            : Tirvane::RingGenerator::JewelType::NECKLACE;
                const bool ready = slot->_collectBttnSceneObject && slot->_collectBttnSceneObject->ActiveSelf();
                // The entry counts as known when its "unknown" object is absent or inactive.
                const bool known = !slot->_unknownSceneObject || !slot->_unknownSceneObject->ActiveSelf();
                // A jewel waiting to be collected takes precedence over the other two states.
                const char* state = ready ? "made, to collect" : known ? "collected" : "to make";
                view.lines.push_back(std::to_string(i + 1) + " " + OrderInWords(*orders, entry) + ": " + state);
                if (ready && i < 9) {
                    // Keys count from 1 but the button names from 0, so key 3 presses "BookSlot 2
                    // CollectButton".
                    Offer(Key::Char(static_cast<char>('1' + i)), "collect", "BookSlot " + std::to_string(i) + " CollectButton");
                    // Offer may have added nothing, so the label is checked before the group is
                    // set.
                    if (!view.controls.empty() && view.controls.back().label == "collect") view.controls.back().group = "collect";
                }
            }
        }
        // Arrow 0 turns back and arrow 1 forward. An inactive arrow has no page to lead to here
        // and gets no control.
        if (book && book->_arrows.size() > 1) {
            if (book->_arrows[0] && book->_arrows[0]->ActiveSelf()) Offer(Key{Key::Kind::Left}, "page", "BookPreviousPageButton");
            if (book->_arrows[1] && book->_arrows[1]->ActiveSelf()) Offer(Key{Key::Kind::Right}, "page", "BookNextPageButton");
        }
        // Entry 1 of this list is the button for the whole page; the single jewels are offered
        // slot by slot above.
        if (book && book->_collectBttns.size() > 1 && book->_collectBttns[1] && book->_collectBttns[1]->ActiveSelf()) {
            Offer(Key::Char('g'), "collect the page", "BookCollectPageButton");
        }
        Offer(Key::Char('x'), "close", "CloseBookButton", ActKind::Close);
        return true;
    }

    // The dialog has no open flag: that it can be found at all means it is showing.
    bool Rating() const {
        const auto dialog = Find<Vorbex::Services::MetaGame::Rating::AndroidRateUsPopUp>();
        if (!dialog) return false;
        view.name = dialog->title;
        view.lines.push_back(dialog->message);
        // The stand-in dialog's three buttons, by their index.
        const auto answer = [](const char* index) {
            // Captures the bare pointer, which is sound because the callers pass string literals
            // and those last as long as the program.
            return [index] { Platform::Android::RateUsPlugin::Answer(index); };
        };
        // These go into the view directly, not through Offer, because they answer the plugin and
        // have no scene button behind them.
        view.controls.push_back(Control{Key::Char('r'), dialog->rate, answer("0")});
        view.controls.push_back(Control{Key::Char('l'), dialog->remind, answer("1"), ActKind::Close});
        view.controls.push_back(Control{Key::Char('n'), dialog->declined, answer("2")});
        return true;
    }

    // ---- store ----

    void UnitPopup(Tirvane::Workshop::WorkshopUpgraderManager& store) const {
        const auto unit = store._currentOpenedUnit;
        view.name = unit ? unit->displayedName : std::string("Upgrade");
        // Two animator flags tell which ways to pay are on show. Both can be set, and neither
        // means the unit has no further level.
        const bool cash = BoolOf(store._buyBttnsAnimator, "cash");
        const bool rwd = BoolOf(store._buyBttnsAnimator, "rwd");
        if (!cash && !rwd) {
            view.lines.push_back("At its last level, bonus " + TextOf(store._maxBonusField));
        } else {
            view.lines.push_back(TextOf(store._currentLevelField) + " -> " + TextOf(store._nextLevelField));
            view.lines.push_back("Bonus " + TextOf(store._currentBonusField) + " -> " + TextOf(store._nextBonusField));
        }
        // Whether the money suffices is read from the cash button's animator, so it agrees with
        // what the scene shows. If it does not, the price stays visible with a note, but buying is
        // not offered.
        const bool affordable = BoolOf(store._cashBttnAnimator, "available");
        if (cash) view.lines.push_back("Price " + TextOf(store._priceField) + " cash" + (affordable ? "" : " (not enough money)"));
        if (rwd) view.lines.push_back(cash ? "or watch an ad" : "Price: watch an ad");
        if (cash && affordable) Offer(Key::Char('b'), "buy", "DisplayUnitCashButtonPress", ActKind::Buy);
        if (rwd) Offer(Key::Char('w'), "buy (ad)", "DisplayUnitRwdButtonPress");
        Offer(Key::Char('x'), "close", "DisplayUnitCloseButton", ActKind::Close);
    }

    bool Store() const {
        const auto store = Find<Tirvane::Workshop::WorkshopUpgraderManager>();
        if (!store || !store->_isOpen) return false;
        // An opened unit covers the list, so its details take the whole panel and the store's own
        // controls are not offered.
        if (store->_displayUnitOpen) {
            UnitPopup(*store);
            return true;
        }
        view.name = "Store";
        for (std::size_t i = 0; i < store->displayUnits.size() && i < 9; ++i) {
            const auto& behaviour = store->displayUnits[i];
            // A unit without data is skipped, but the others keep their numbers because the digit
            // comes from the index.
            if (!behaviour || !behaviour->_displayUnitData) continue;
            auto& unit = *behaviour->_displayUnitData;
            std::string line = std::to_string(i + 1) + " " + unit.displayedName + "  level " +
                               std::to_string(unit.CurrentLevelIndex()) + "  bonus " +
                               std::to_string(unit.CurrentBonus()) + " %";
            // The next step is one of three: none at the last level, an ad, or a price in cash.
            // The last level is tested first, so no price is asked of a unit that has no next one.
            if (unit.IsMaxLevel()) line += "  (last level)";
            else if (unit.CurrentCurrency() == Tirvane::Workshop::DisplayUnits::DisplayUnit::Level::Currency::RWD) line += "  next: one ad";
            else line += "  next: " + Tirvane::Utils::BigIntFormatter::Format(unit.CurrentCashValue()) + " cash";
            view.lines.push_back(line);
            // A unit is listed whether or not it can be opened; the key is offered only while its
            // animator shows the button.
            if (i < store->_showBttnAnimators.size() && BoolOf(store->_showBttnAnimators[i], "show")) {
                Offer(Key::Char(static_cast<char>('1' + i)), unit.displayedName, "ShowDisplayUnitButton " + unit.unitName,
                      ActKind::Choose);
                view.controls.back().group = "upgrade";
            }
        }
        // The tutorial points at the unit with index 4, key 5 in the list, and falls back to the
        // word "upgrade" when that unit or its data is missing.
        if (store->_tutoIsOn) view.lines.push_back("Tip: open the " + std::string(store->displayUnits.size() > 4 && store->displayUnits[4] && store->displayUnits[4]->_displayUnitData ? store->displayUnits[4]->_displayUnitData->displayedName : "upgrade") + " to improve your store");
        Offer(Key::Char('o'), "book", "BookButton");
        Offer(Key::Char('x'), "close", "CloseStoreButton", ActKind::Close);
        return true;
    }

    // ---- home and sale ----

    void Customer() const {
        // Shared by the ordinary and the VIP customer. Of the lists of name and title fields the
        // first entry is read, and without a manager nothing is added.
        const auto customers = Find<Tirvane::Customers::CustomerManager>();
        if (!customers) return;
        std::string who;
        if (!customers->_customerNameFields.empty()) who = TextOf(customers->_customerNameFields[0]);
        if (!customers->_customerTitleFields.empty()) who += ", " + TextOf(customers->_customerTitleFields[0]);
        view.lines.push_back("Customer: " + who);
        view.lines.push_back("\"" + TermOf(customers->_orderField) + "\"");
        const auto orders = Find<Tirvane::Ringbook::RingOrderManager>();
        if (orders && orders->CurrentOrder) view.lines.push_back("Order: " + OrderInWords(*orders, *orders->CurrentOrder));
        view.lines.push_back("Price: " + TextOf(customers->_priceField));
    }

    bool Home() const {
        const auto workshop = scene.workshop;
        if (!workshop) return false;
        // The state of the workshop's animator selects the screen: "playVIP", "play" or "sell". In
        // any other state, such as a transition, nothing is written and Read falls back to its
        // plain name.
        const std::string state = StateOf(workshop->_workshopAnimator ? workshop->_workshopAnimator->_workshopAnimator
                                                                      : Engine::Ref<Engine::Animator>());
        if (state == "playVIP") {
            view.name = "VIP customer";
            Customer();
            // Both branches press the same button; the label warns when accepting goes through an
            // ad.
            if (BoolOf(workshop->_getVipRwdBttn, "available")) Offer(Key::Char('a'), "accept (ad)", "GetVipButton", ActKind::Accept);
            else Offer(Key::Char('a'), "accept", "GetVipButton", ActKind::Accept);
            Offer(Key::Char('d'), "decline", "LoseVipButton");
            return true;
        }
        if (state == "play") {
            view.name = "Home";
            Customer();
            // The customer stays visible throughout, but the home buttons are offered only while
            // no input event is being handled. A missing input manager counts as busy.
            const bool waiting = scene.input && scene.input->_currentEvent ==
                                                    Tirvane::Workshop::WorkshopInputManager::InputEvent::NONE;
            if (!waiting) return true;
            Offer(Key::Char('c'), "craft", "CraftButton", ActKind::Craft);
            Offer(Key::Char('t'), "store", "OpenStoreButton");
            const auto vip = Find<Tirvane::Vip::VipManager>();
            if (vip && vip->_rwdBttns.size() > 1 && BoolOf(vip->_rwdBttns[1], "available")) {
                Offer(Key::Char('v'), "VIP boost (ad)", "HomeVipBoostButton");
            }
            Offer(Key::Char('n'), "no ads", "NoAdsButton");
            return true;
        }
        if (state == "sell") {
            view.name = "Sale";
            const auto& holder = workshop->_ringToSellHolder;
            view.lines.push_back(TextOf(holder.customerNameField) + ": \"" + TermOf(holder.orderCompletedField) + "\"");
            // The first price field is used for the line and for the label of the sell key, so the
            // two agree.
            const std::string price = holder.ringPrices.empty() ? std::string() : TextOf(holder.ringPrices[0]);
            view.lines.push_back("Price " + price + "   x5 with an ad: " + TextOf(holder.multipliedRingPrice));
            Offer(Key::Char('1'), "sell " + price, "SellButton", ActKind::Sell);
            // The multiplied price is shown in any case, but its key appears only when the ad is
            // available.
            if (BoolOf(workshop->_rwBttn, "available")) {
                Offer(Key::Char('5'), "x5 (ad)", "SellX5Button", ActKind::SellX5);
            }
            return true;
        }
        return false;
    }
};

} // namespace

// Returns a self-contained snapshot. It has to be read again after the scene changes, because the
// offered controls reflect the scene at the moment of the call.
View SceneReader::Read(const WorkshopScene& scene, bool pointerHeld) {
    View view;
    const Reader reader{scene, view, pointerHeld};
    reader.TopBar();
    // The order is the priority, since several of these can be open together. An ad or pop-up
    // hides what lies beneath it, and the book comes before the store, so opening it from there
    // shows the book. Evaluation stops at the first match, which keeps two panels from mixing
    // their lines.
    if (!(reader.WatchingAd() || reader.Rating() || reader.UnlockPopups() || reader.NoAds() || reader.VipPanel() ||
          reader.Book() || reader.Station() || reader.Store() || reader.Home())) {
        // No panel matched, so just this name, the top bar and quit are shown.
        view.name = "Workshop";
    }
    // Added last and for every panel, so quitting is possible even where a reader offers nothing.
    // It has no callback; the user of the view recognises it by its act.
    view.controls.push_back(Control{Key::Char('q'), "quit", nullptr, ActKind::Quit});
    return view;
}

} // namespace Jewel::App::Front
