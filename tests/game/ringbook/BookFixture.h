/*
 * Sets up a filled ring book and a running analytics centre for the tests derived from it. SetUp
 * clears the services, starts them and notes how many events have already arrived; a test then
 * describes pages with Ring and Page and passes them to BuildBook. BuildBook hands the book the
 * base fixture's wallet, so that has to be built first. BookEvents and CollectButtons turn what
 * the book did into plain values that a test can compare.
 */
#pragma once

#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/facebook/FbWraper.h"
#include "game/analytics/AnalJewels.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "game/ringbook/RingPageData.h"
#include "game/ringbook/RingSlotBehaviour.h"
#include "game/ringbook/RingbookManager.h"
#include "monetization/analytics/AnalyticsCenter.h"
#include "monetization/analytics/AnalyticsProviderConfig.h"
#include "monetization/analytics/TenjinProvider.h"
#include "monetization/settings/MonetizationConfig.h"
#include "platform/android/GeolocationPlugin.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/gamemetrics/GameMetricsSdk.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace GameTests {

// The workshop wallet and a ring book over pages a test describes, with one slot per entry of the longest page,
// both cameras, the canvas group, the texts, buttons and effect; and a running analytics centre whose delivered
// events a test reads back.
class BookFixture : public WorkshopFixture {
protected:
    using RingbookManager = Tirvane::Ringbook::RingbookManager;
    using RingPageData = Tirvane::Ringbook::RingPageData;
    using RingData = Tirvane::Ringbook::RingData;
    using RingSlotBehaviour = Tirvane::Ringbook::RingSlotBehaviour;

    // One delivered ring-book event: its key, page name and entry index (-1 when it carries none).
    struct Event {
        std::string key;
        std::string page;
        std::int32_t index = -1;
        // The defaulted comparison covers all three fields, so whole lists of events can be
        // compared at once.
        bool operator==(const Event&) const = default;
    };

    void SetUp() override {
        WorkshopFixture::SetUp();
        // The services keep static state, so what an earlier test left is cleared before the
        // centre starts.
        ResetBookServices();
        // The analytics centre asks the geolocation plug-in where the player is.
        Platform::Android::GeolocationPlugin::Register();
        Vorbex::Services::ExternalServices::Analytics::AnalyticsCenter::Init();
        Platform::Facebook::FacebookSdk::FinishInit(true);
        // Frames run so that start-up events can arrive, and those are then counted as seen.
        // Otherwise the first BookEvents call would look through them too.
        Frames(10);
        seen_ = Platform::Facebook::FacebookSdk::AppEvents().size();
    }
    void TearDown() override {
        // Cleared again on the way out, so that no service state carries over into tests that do
        // not use this fixture.
        ResetBookServices();
        WorkshopFixture::TearDown();
    }

    static void ResetBookServices() {
        using namespace Vorbex::Services;
        ExternalServices::Analytics::AnalyticsCenter::ResetForTests();
        ExternalServices::Analytics::AnalyticsProviderConfig::ResetForTests();
        ExternalServices::Analytics::TenjinProvider::ResetForTests();
        Monetization::MonetizationConfig::ResetForTests();
        Vorbex::Tools::Facebook::FbWraper::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Platform::Attribution::AttributionSdk::ResetForTests();
        Platform::GameMetrics::GameMetricsSdk::ResetForTests();
        Tirvane::AnalJewels::ResetForTests();
        Tirvane::Ui::SettingsAssets<RingPageData>::ResetForTests();
    }

    // The arguments fill RingData by position, so their order has to match the order of its
    // fields.
    static RingData Ring(std::int32_t rock, std::int32_t gem, std::int32_t shape, std::int32_t metal) {
        return RingData{rock, gem, shape, metal};
    }
    static std::shared_ptr<RingPageData> Page(std::string name, std::vector<RingData> rings, std::int32_t reward = 500) {
        auto page = std::make_shared<RingPageData>();
        // The title is built before name is moved from; the other way round it would read a string
        // in an unspecified state. Page "A" gets the title "A title".
        page->displayName = name + " title";
        page->_pageName = std::move(name);
        page->_totalReward = reward;
        page->_ringDatas = std::move(rings);
        return page;
    }

    static Engine::Ref<Engine::GameObject> Part(const std::string& name) { return Engine::GameObject::Create(name); }

    // The book, awake (so the pending count is taken from what is saved by then), over the wallet of BuildWallet.
    void BuildBook(std::vector<std::shared_ptr<RingPageData>> pages) {
        using Tirvane::Utils::NamedSprites;
        auto object = Engine::GameObject::Create("Ring book");
        // Kept inactive while the fields are filled, so the book wakes at SetActive(true) below,
        // when the pages, wallet and slots are in place.
        object->SetActive(false);
        book = object->AddComponent<RingbookManager>();
        book->_ringPageDatas = pages;
        book->_playerWallet = wallet;
        // Rows are gem cuts and columns are rocks, 7 by 13, with the cut's number in the names so
        // a test can tell which row was read.
        for (int gem = 0; gem < 7; ++gem) {
            book->_gemSprites.push_back({NamedSprites(Labels("gem " + std::to_string(gem) + " rock", 13))});
        }
        for (int shape = 0; shape < 8; ++shape) {
            book->_ringSprites.push_back({NamedSprites(Labels("shape " + std::to_string(shape) + " metal", 4))});
        }
        // Pages of 3 and 5 rings give 5 slots, so the longest page fits and a shorter one leaves
        // slots over. Without pages there are none.
        std::size_t longest = 0;
        for (const auto& page : pages) longest = std::max(longest, page->_ringDatas.size());
        for (std::size_t i = 0; i < longest; ++i) {
            auto slot = Part("Slot " + std::to_string(i))->AddComponent<RingSlotBehaviour>();
            slot->_jewelTypeHolders = {Part("Ring part"), Part("Necklace part")};
            slot->_ringImgs = {Part("Jewel image")->AddComponent<Engine::Image>()};
            slot->_rockImgs = {Part("Gem image")->AddComponent<Engine::Image>()};
            slot->_unlockBttnSceneObject = Part("Unlock");
            slot->_collectBttnSceneObject = Part("Collect");
            slot->_unknownSceneObject = Part("Cover");
            book->ringSlotBehaviours.push_back(slot);
        }
        book->_mainCamera = Part("Main camera")->AddComponent<Engine::Camera>();
        book->_bookCamera = Part("Book camera")->AddComponent<Engine::Camera>();
        // The book starts closed: its camera is off and its canvas does not block raycasts.
        book->_bookCamera->SetEnabled(false);
        book->_bookCanvasGroup = Part("Book canvas")->AddComponent<Engine::CanvasGroup>();
        book->_bookCanvasGroup->SetBlocksRaycasts(false);
        auto title = Part("Title");
        title->AddComponent<Engine::Text>();
        book->_titleField = title->AddComponent<Platform::Localisation::LocalisedText>();
        book->_priceFields = {Part("Price")->AddComponent<Engine::Text>()};
        book->_currentCollectedRingCountField = Part("Collected")->AddComponent<Engine::Text>();
        book->_pageNumber = Part("Page number")->AddComponent<Engine::Text>();
        book->_arrows = {Part("Previous"), Part("Next")};
        // The order matters, since CollectButtons reports these by position: "010" means that
        // Ready alone is shown.
        book->_collectBttns = {Part("Not complete"), Part("Ready"), Part("Collected")};
        book->_notificationBttn = Part("Notification");
        book->_collectFx = Part("Collect effect")->AddComponent<Engine::ParticleSystem>();
        object->SetActive(true);
    }

    // A crafted jewel: the gem and the setting are children of its root.
    static Engine::Ref<Engine::GameObject> Jewel(const RingData& ring) {
        // Made from the same RingData that fills a page, so a test can craft a jewel that matches
        // an entry. Rock and cut go in as the values the entry converts to, shape and metal as
        // plain indices.
        auto root = Engine::GameObject::Create("BEAUTIFUL_RING");
        auto gem = Engine::GameObject::Create("Gem");
        gem->GetTransform()->SetParent(root->GetTransform());
        auto rock = gem->AddComponent<Tirvane::RockBehaviour>();
        rock->SetCurrentRockMaterial(ring._rockMaterial());
        rock->_gemType = ring._gemType();
        auto setting = Engine::GameObject::Create("Setting");
        setting->GetTransform()->SetParent(root->GetTransform());
        auto shape = setting->AddComponent<Tirvane::RingBehaviour>();
        shape->SetShapeIndex(ring._ringShape);
        shape->SetMaterialIndex(ring._ringMaterial);
        return root;
    }

    // Which of the three collect buttons are shown, as "010".
    std::string CollectButtons() const {
        std::string shown;
        for (const auto& button : book->_collectBttns) shown.push_back(button->ActiveSelf() ? '1' : '0');
        return shown;
    }

    // The ring-book events delivered since the last call, in order.
    std::vector<Event> BookEvents() {
        // Events may go out some frames after they are raised, so a few are run before the list is
        // read.
        Frames(10);
        const auto events = Platform::Facebook::FacebookSdk::AppEvents();
        std::vector<Event> found;
        // Starts where the last call ended: with 12 seen and 15 delivered, entries 12 to 14 are
        // read and the next call starts at 15.
        for (std::size_t i = seen_; i < events.size(); ++i) {
            // rfind with position 0 tests for the prefix alone. Events of other kinds are passed
            // over but still count as seen.
            if (events[i].logEvent.rfind("BOOKING_", 0) != 0) continue;
            Event event{events[i].logEvent, {}, -1};
            for (const auto& [name, value] : events[i].parameters) {
                // std::get throws if the value holds another type, so a wrongly typed parameter
                // fails the test. An absent one leaves the default, an empty page or -1.
                if (name == "page name") event.page = std::get<std::string>(value);
                if (name == "ring index") event.index = std::get<std::int32_t>(value);
            }
            found.push_back(std::move(event));
        }
        seen_ = events.size();
        return found;
    }

    Engine::Ref<RingbookManager> book;

private:
    // Number of delivered events already looked at, of whatever kind.
    std::size_t seen_ = 0;
};

} // namespace GameTests
