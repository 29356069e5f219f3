/*
 * Builds, by hand, the object graph that wallet tests run on, and keeps global state from passing
 * between them. SetUp and TearDown clear the static stores around the base fixture's own steps. A
 * test then calls BuildWallet with its milestone lists, which creates the components, points their
 * fields at one another and keeps handles in the members. Save writes the saved numbers straight
 * to the store, and Frame and Frames move the engine's loop on. The handles are filled by
 * BuildWallet, so it has to run before a test uses them.
 */
#pragma once

#include "backend/cache/DataCache.h"
#include "backend/hooks/RequestHooks.h"
#include "backend/save/DataSave.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/ringbook/RingbookManager.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/NecklaceUnlockPopup.h"
#include "game/ui/SettingsAssets.h"
#include "game/upgrades/PhaseUpgradeManager.h"
#include "game/upgrades/UpgradeData.h"
#include "game/utils/DesignerSprites.h"
#include "game/wallet/PlayerWallet.h"
#include "platform/android/JavaBridge.h"
#include "platform/localisation/Localisation.h"
#include "platform/localisation/LocalisedText.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameTests {

// The frame fixture on the in-memory preferences store, and the wallet of a workshop scene: the three unlock
// lists (gem cuts, shapes, metals) with the milestones a test gives, the order manager's picture and name tables
// (picture and name "gem 2", "shape 5", "metal 1"...), both pop-ups and the experience bar.
class WorkshopFixture : public TestSupport::FrameFixture {
protected:
    using PlayerWallet = Tirvane::PlayerWallet;
    using PhaseUpgradeManager = Tirvane::Upgrades::PhaseUpgradeManager;
    using DataSave = Vorbex::Services::CustomUserData::DataSave;

    // Ten frames of this size advance the loop by 1.0, the same figure BuildWallet gives the
    // wallet as its _duration.
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        FrameFixture::SetUp();
        // Clears after the base has set itself up, so the test starts from empty stores whatever
        // ran before it in the same process.
        ResetWorkshop();
        // No designer assets unless a test puts them in place.
        Engine::Settings::Set("assets-path", "/nonexistent/jewel-test-assets");
    }
    void TearDown() override {
        // Mirrors SetUp: this fixture's stores are cleared first, then the base takes down its own
        // state.
        ResetWorkshop();
        FrameFixture::TearDown();
    }

    // These stores are static, so they outlive the fixture object and would carry values into the
    // next test. A test that touches a further static store needs its reset added here, which then
    // covers both SetUp and TearDown.
    static void ResetWorkshop() {
        Engine::Preferences::ResetForTests();
        Engine::Resources::ResetForTests();
        Engine::Input::ResetForTests();
        Engine::Random::ResetForTests();
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
        Vorbex::Services::DevTools::Request::RequestHooks::ResetForTests();
        DataSave::ResetForTests();
        Tirvane::Ui::SettingsAssets<Tirvane::Upgrades::UpgradeData>::ResetForTests();
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::ResetForTests();
        Platform::Android::JavaBridge::ResetForTests();
        Platform::Localisation::Localisation::ResetForTests();
    }

    static void Frame() { Engine::FrameLoop::Step(kFrame); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Numbers from 0, so Labels("gem", 3) gives "gem 0", "gem 1" and "gem 2". A count of 0 gives
    // an empty list.
    static std::vector<std::string> Labels(const std::string& prefix, int count) {
        std::vector<std::string> labels;
        for (int i = 0; i < count; ++i) labels.push_back(prefix + " " + std::to_string(i));
        return labels;
    }

    // Gives the manager fresh upgrade data of its own, so the three lists of a scene share no
    // milestones.
    Engine::Ref<PhaseUpgradeManager> MakeUpgrades(const std::string& name, std::vector<std::int32_t> milestones) {
        auto manager = Engine::GameObject::Create(name)->AddComponent<PhaseUpgradeManager>();
        manager->_upgradeData = std::make_shared<Tirvane::Upgrades::UpgradeData>();
        manager->_upgradeData->levelMilestones = std::move(milestones);
        return manager;
    }

    // Builds the scene; the lists must be given first (gems, shapes, metals).
    void BuildWallet(std::vector<std::int32_t> gems, std::vector<std::int32_t> shapes, std::vector<std::int32_t> metals) {
        using Tirvane::Utils::NamedSprites;
        // Each picture and name table gets as many entries as its list has milestones, so an index
        // into a list is valid in its tables too. Pictures and names use the same labels, which
        // lets a test compare either with one string.
        orders = Engine::GameObject::Create("Orders")->AddComponent<Tirvane::Ringbook::RingOrderManager>();
        orders->_gemShapesSprites = NamedSprites(Labels("gem", static_cast<int>(gems.size())));
        orders->_gemShapeNames = Labels("gem", static_cast<int>(gems.size()));
        orders->_ringShapeSprites = NamedSprites(Labels("shape", static_cast<int>(shapes.size())));
        orders->_ringShapeNames = Labels("shape", static_cast<int>(shapes.size()));
        orders->_ringColorSprites = NamedSprites(Labels("metal", static_cast<int>(metals.size())));
        orders->_ringColorNames = Labels("metal", static_cast<int>(metals.size()));

        auto object = Engine::GameObject::Create("Wallet");
        wallet = object->AddComponent<PlayerWallet>();
        // The vectors are moved away here, so their sizes must be read before this point, as the
        // tables above do.
        cuts = MakeUpgrades("Cuts", std::move(gems));
        shapeList = MakeUpgrades("Shapes", std::move(shapes));
        metalList = MakeUpgrades("Metals", std::move(metals));
        // The link runs both ways: the managers point to the wallet, and the wallet is given the
        // managers just below.
        for (auto* list : {&cuts, &shapeList, &metalList}) (*list)->_playerWallet = wallet;
        wallet->_cuttingPhaseUpgradeManager = cuts;
        wallet->_moldingShapePhaseUpgradeManager = shapeList;
        wallet->_moldingColorPhaseUpgradeManager = metalList;
        wallet->_ringOrderManager = orders;

        levelUp = MakePopup<Tirvane::Ui::LevelUpPopup>("Level up");
        // The plain text and the localised text sit on one object; unlockNameText keeps the plain
        // one within a test's reach, while the pop-up holds the localised one.
        auto nameObject = Engine::GameObject::Create("Level up name");
        unlockNameText = nameObject->AddComponent<Engine::Text>();
        levelUp->_unlockName = nameObject->AddComponent<Platform::Localisation::LocalisedText>();
        necklace = MakePopup<Tirvane::Ui::NecklaceUnlockPopup>("Necklace");
        wallet->_levelUpPopup = levelUp;
        wallet->_necklaceUnlockPopup = necklace;

        wallet->_cashField = Engine::GameObject::Create("Cash")->AddComponent<Engine::Text>();
        wallet->_xpField = Engine::GameObject::Create("Xp")->AddComponent<Engine::Text>();
        wallet->_levelField = Engine::GameObject::Create("Level")->AddComponent<Engine::Text>();
        wallet->_xpSlider = Engine::GameObject::Create("Slider")->AddComponent<Engine::Slider>();
        wallet->_xpAnimator = object->AddComponent<Engine::Animator>();
        wallet->_duration = 1.0f;
    }

    // Works for a pop-up type that has these four fields. Anything particular to one type, such as
    // the level-up pop-up's _unlockName, is left for BuildWallet to set.
    template <class Popup>
    static Engine::Ref<Popup> MakePopup(const std::string& name) {
        auto object = Engine::GameObject::Create(name);
        auto popup = object->template AddComponent<Popup>();
        popup->_mainAnimator = object->template AddComponent<Engine::Animator>();
        popup->_currentLevel = Engine::GameObject::Create(name + " current")->template AddComponent<Engine::Text>();
        popup->_nextLevel = Engine::GameObject::Create(name + " next")->template AddComponent<Engine::Text>();
        popup->_newUnlockImg = Engine::GameObject::Create(name + " image")->template AddComponent<Engine::Image>();
        return popup;
    }

    // Goes round the wallet and writes under its own keys, so a test can state the saved progress
    // without earning it.
    static void Save(std::int32_t money, std::int32_t xp, std::int32_t level) {
        DataSave::Set<std::int32_t>(PlayerWallet::kMoneyKey, money);
        DataSave::Set<std::int32_t>(PlayerWallet::kXpKey, xp);
        DataSave::Set<std::int32_t>(PlayerWallet::kLevelKey, level);
    }

    Engine::Ref<Tirvane::Ringbook::RingOrderManager> orders;
    Engine::Ref<PlayerWallet> wallet;
    Engine::Ref<PhaseUpgradeManager> cuts;
    Engine::Ref<PhaseUpgradeManager> shapeList;
    Engine::Ref<PhaseUpgradeManager> metalList;
    Engine::Ref<Tirvane::Ui::LevelUpPopup> levelUp;
    Engine::Ref<Tirvane::Ui::NecklaceUnlockPopup> necklace;
    Engine::Ref<Engine::Text> unlockNameText;
};

} // namespace GameTests
