#pragma once

#include "app/GameScene.h"
#include "backend/save/DataSave.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdsController.h"
#include "game/crafting/StoneCreationManager.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/customers/CustomerManager.h"
#include "game/ringbook/RingbookManager.h"
#include "game/digging/DiggingScene.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingPageData.h"
#include "game/ui/SettingsAssets.h"
#include "game/upgrades/UpgradeData.h"
#include "game/workshop/DisplayUnit.h"
#include "game/vip/VipManager.h"
#include "game/wallet/PlayerWallet.h"
#include "game/workshop/WorkshopUpgraderManager.h"
#include "platform/android/RateUsPlugin.h"
#include "tests/app/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace AppTests {

// The game's real workshop scene over the composition root, a fresh save, the log's lines, and a player who
// presses the scene's own buttons, digs with the pointer through the main camera and ends the other stations by
// their inputs or the key S.
class WorkshopFixture : public AppFixture {
protected:
    using DataSave = Vorbex::Services::CustomUserData::DataSave;
    using InputEvent = Tirvane::Workshop::WorkshopInputManager::InputEvent;
    using RateUsPlugin = Platform::Android::RateUsPlugin;

    void SetUp() override {
        AppFixture::SetUp();
        ResetAssets();
        RateUsPlugin::ResetForTests();
        logToken_ = Engine::Log::SubscribeMessageReceived(
            [this](const std::string& message, const std::string&, Engine::LogType) { lines.push_back(message); });
    }
    void TearDown() override {
        Engine::Log::UnsubscribeMessageReceived(logToken_);
        scene = {};
        RateUsPlugin::ResetForTests();
        ResetAssets();
        AppFixture::TearDown();
    }
    // A loaded settings asset keeps what it cached for the rest of the process, as a new run would not.
    static void ResetAssets() {
        Tirvane::Ui::SettingsAssets<Tirvane::Workshop::DisplayUnits::DisplayUnit>::ResetForTests();
        Tirvane::Ui::SettingsAssets<Tirvane::Ringbook::RingPageData>::ResetForTests();
        Tirvane::Ui::SettingsAssets<Tirvane::Upgrades::UpgradeData>::ResetForTests();
    }

    // The game started and its scene built, then frames until the services are ready and the launch's store shows.
    void StartWorkshop() {
        StartGame();
        scene = Jewel::App::BuildWorkshop();
        for (int i = 0; i < 600 && !Facade()->IsCorrectlyInit(); ++i) Frame();
        ASSERT_TRUE(Facade()->IsCorrectlyInit());
        Frames(2);
    }

    Tirvane::Workshop::WorkshopManager& Workshop() const { return *scene.workshop; }
    Tirvane::Workshop::WorkshopUpgraderManager& Store() const { return *Workshop()._workshopUpgraderManager; }
    Tirvane::StoneCreationManager& Crafting() const { return *scene.crafting; }
    Tirvane::Ringbook::RingOrderManager& Orders() const { return *Workshop()._ringOrderManager; }
    Tirvane::AdsController& Ads() const { return *Workshop()._adsController; }
    static std::int32_t Money() { return DataSave::Get<std::int32_t>(Tirvane::PlayerWallet::kMoneyKey, 0); }
    static std::int32_t Crafted() { return DataSave::Get<std::int32_t>(Tirvane::StoneCreationManager::kPlayerLevelKey, 0); }
    std::string BubbleState() const {
        return Workshop()._orderBubble->GetCurrentAnimatorStateInfo(0).name;
    }
    bool Press(const std::string& button) const { return scene.Press(button); }
    // The last lines of the log, for a failure's message.
    std::string Tail(std::size_t count = 30) const {
        std::string tail;
        for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            tail += lines[i] + "\n";
        return tail;
    }
    bool Logged(const std::string& line) const {
        for (const auto& seen : lines)
            if (seen == line) return true;
        return false;
    }

    // Steps until the condition holds; false when it did not within `maxFrames`.
    template <class Condition>
    static bool FramesUntil(Condition condition, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // Closes the launch's store; the home view then waits for the craft button.
    bool ToHome() {
        Press("CloseStoreButton");
        return FramesUntil([this] { return BubbleState() == "Request" || BubbleState() == "RequestVIP"; });
    }

    // How the player makes a jewel: the ordered choices, except a wrong metal when asked.
    struct Choices {
        bool wrongMetal = false;
        bool x5 = false;
    };

    // One frame of the player's part in whatever runs now.
    void Play(const Choices& choices) {
        ++tick_;
        const bool onSale = Workshop()._ringToSellHolder.ringToSell != nullptr;
        if (!onSaleBefore_ && onSale) RecordSale();
        if (onSaleBefore_ && !onSale) ++sold;
        onSaleBefore_ = onSale;
        const bool crafting = Crafting().Crafting();
        if (!crafting) craftingBefore_ = false;
        const auto& order = Orders().CurrentOrder;
        if (Store()._isOpen) {
            if (tick_ % 10 == 0) Press("CloseStoreButton");
        } else if (Crafting().Crafting()) {
            if (!craftingBefore_) bookBefore_ = Workshop()._ringbookManager->_unlockedRingCount;
            PlayStation(choices);
            craftingBefore_ = true;
        } else if (onSale) {
            if (tick_ % 10 == 0) Press(choices.x5 ? "SellX5Button" : "SellButton");
        } else if (tick_ % 10 == 0) {
            for (const char* button : {"VipSkipButton", "VipContinueButton", "GetVipButton", "LevelUpPopupCloseButton",
                                       "NecklaceUnlockPopupCloseButton"})
                Press(button);
            if (order && BubbleState() == "Request") Press("CraftButton");
        }
        if (tick_ % 10 == 0) {
            Press("LevelUpPopupCloseButton");
            Press("NecklaceUnlockPopupCloseButton");
        }
    }

    void PlayStation(const Choices& choices) {
        const auto& order = *Orders().CurrentOrder;
        if (scene.digging.manager->_running && scene.digging.manager->DiscoveredObject != nullptr) {
            if (Engine::Input::GetMouseButton(0)) Engine::Input::ReleasePointer();
            return;
        }
        if (scene.digging.manager->_running) {
            // Over every block of every heap in turn, the pointer held.
            const auto& anchors = scene.digging.rockAnchors;
            const auto anchor = anchors[static_cast<std::size_t>(tick_ / 4) % anchors.size()]->Position();
            const auto blocks = Tirvane::Digging::DiggingScene::BlockCentres(anchor);
            Engine::Vector3 at = blocks[static_cast<std::size_t>(tick_) % blocks.size()];
            at.z = Tirvane::Digging::DiggingScene::kSurfaceFront;
            const Engine::Vector3 screen = scene.camera->WorldToScreenPoint(at);
            if (!Engine::Input::GetMouseButton(0)) Engine::Input::PressPointer({screen.x, screen.y});
            else Engine::Input::MovePointer({screen.x, screen.y});
            return;
        }
        if (Engine::Input::GetMouseButton(0) && !scene.meltAndMold.melting->_running) Engine::Input::ReleasePointer();
        const std::string cutting = scene.cutting.manager->_uiAnimator->GetCurrentAnimatorStateInfo(0).name;
        if (cutting == "select" || cutting == "next") {
            if (scene.cutting.cutButtons->ActiveSelf())
                scene.cutting.cutButtonList[static_cast<std::size_t>(order.gemType)]->Press();
            if (tick_ % 20 == 0) PressS();
            return;
        }
        if (scene.meltAndMold.melting->_running) {
            const auto metal = static_cast<std::size_t>(order.ringMaterial);
            const auto& metals = scene.meltAndMold.metalButtons;
            const std::size_t chosen = choices.wrongMetal ? (metal + 1) % metals.size() : metal;
            if (scene.meltAndMold.melting->CurrentSelectedRingMaterial() != static_cast<std::int32_t>(chosen)) {
                metals[chosen]->GetComponent<Engine::Button>()->Press();
            } else if (!Engine::Input::GetMouseButton(0)) {
                // Melting is held, away from its buttons.
                Engine::Input::PressPointer({10.0f, 10.0f});
            } else if (scene.meltAndMold.melting->_molded) {
                Engine::Input::ReleasePointer();
            }
            return;
        }
        if (scene.meltAndMold.molding->_running &&
            scene.meltAndMold.molding->CurrentSelectedRingShape() != order.ringShape) {
            scene.meltAndMold.shapeButtons[static_cast<std::size_t>(order.ringShape)]->GetComponent<Engine::Button>()->Press();
            return;
        }
        // S once a station has settled into its task, and again only long after, so that no press reaches the
        // station that follows.
        const int station = scene.sharpening.manager->_running   ? 2
                            : scene.meltAndMold.molding->_running ? 4
                            : scene.serting.manager->_running     ? 5
                                                                  : -1;
        if (station != station_) stationTicks_ = 0;
        station_ = station;
        if (station < 0) return;
        ++stationTicks_;
        if (stationTicks_ == 40 || stationTicks_ == 200) PressS();
    }
    static void PressS() {
        Engine::Input::PressKey(Engine::KeyCode::S);
        Engine::Input::ReleaseKey(Engine::KeyCode::S);
    }

    // Plays until the condition holds; false when it did not in time.
    template <class Condition>
    bool PlayUntil(Condition condition, const Choices& choices, int maxFrames = 60 * 60) {
        return FramesUntil(
            [&] {
                if (condition()) return true;
                Play(choices);
                return false;
            },
            maxFrames);
    }

    // Plays on after a sale until the next customer waits or the store shows.
    bool PlayToNextTurn() {
        return PlayUntil(
            [this] { return Store()._isOpen || BubbleState() == "Request" || BubbleState() == "RequestVIP"; },
            Choices{});
    }

    // Plays until `count` more jewels are crafted and sold, and the loop is back in the home view or the store;
    // false when that did not happen in time.
    bool PlayJewels(int count) { return PlayJewels(count, Choices{}); }
    bool PlayJewels(int count, const Choices& choices) {
        const int target = sold + count;
        return PlayUntil([&] { return sold >= target; }, choices, 60 * 60 * 3 * count);
    }

    // What stood at the start of a sale.
    struct Sale {
        std::string order;
        bool bookOrder = false;
        bool exact = false;
        std::int32_t points = 0;
        std::int32_t price = 0;
        std::int32_t moneyBefore = 0;
        std::int32_t bookPending = 0;
    };
    void RecordSale() {
        Sale sale;
        const auto& jewel = Workshop()._ringToSellHolder.ringToSell;
        sale.order = Orders().CurrentOrder->ToString();
        sale.bookOrder = Orders().IsBookOrder;
        sale.exact = Workshop().IsValidOrder(jewel);
        sale.points = Crafting().CurrentOrderCompletion();
        sale.price = Tirvane::Workshop::WorkshopManager::ScaleByCompletion(
            Workshop().GetPrice(*jewel->GetComponentInChildren<Tirvane::RockBehaviour>(true),
                                *jewel->GetComponentInChildren<Tirvane::RingBehaviour>(true)),
            sale.points);
        sale.moneyBefore = Money();
        sale.bookPending = bookBefore_;
        sales.push_back(sale);
    }

    Jewel::App::WorkshopScene scene;
    std::vector<std::string> lines;
    std::vector<Sale> sales;
    // Jewels sold since the scene was built.
    int sold = 0;

private:
    bool onSaleBefore_ = false;
    int stationTicks_ = 0;
    int station_ = -1;
    bool craftingBefore_ = false;
    std::int32_t bookBefore_ = 0;
    Engine::SubscriptionToken logToken_{};
    int tick_ = 0;
};

} // namespace AppTests
