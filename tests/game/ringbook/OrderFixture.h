#pragma once

#include "game/ringbook/IJewelTypeSelector.h"
#include "game/ringbook/RingOrderManager.h"
#include "game/upgrades/UpgradeBttnBehaviour.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <string>
#include <vector>

namespace GameTests {

// Stands in for the moulding station: records the jewel types it is told.
class RecordingMolding : public Engine::Behaviour, public Tirvane::Ringbook::IJewelTypeSelector {
public:
    void SelectJewelType(Tirvane::RingGenerator::JewelType jewel_type) override { told.push_back(jewel_type); }
    std::vector<Tirvane::RingGenerator::JewelType> told;
};

// The order panel of a workshop scene: the wallet's three unlock lists (7 gem cuts, 8 shapes of which 4 and up are
// necklaces, 4 metals) with a book-mark button per option, every picture table named after its numbers, the ring
// book's tables, the moulding station's stand-in, the marks and the backgrounds.
class OrderFixture : public WorkshopFixture {
protected:
    using RingOrderManager = Tirvane::Ringbook::RingOrderManager;

    // Gem cut i, shape i and metal i unlock at the levels given here.
    static constexpr std::int32_t kGemLevels[7] = {0, 0, 2, 4, 6, 8, 10};
    static constexpr std::int32_t kShapeLevels[8] = {0, 0, 1, 3, 5, 7, 9, 11};
    static constexpr std::int32_t kMetalLevels[4] = {0, 2, 4, 6};

    void SetUp() override {
        WorkshopFixture::SetUp();
        BuildWallet({std::begin(kGemLevels), std::end(kGemLevels)}, {std::begin(kShapeLevels), std::end(kShapeLevels)},
                    {std::begin(kMetalLevels), std::end(kMetalLevels)});
        using Tirvane::Utils::NamedSprites;
        orders->_toFindRockSprites = NamedSprites(Labels("raw", 13));
        orders->_toCutRockPatternSprites = NamedSprites(Labels("pattern", 7));
        for (int shape = 0; shape < 8; ++shape)
            orders->_ringSprites.push_back({NamedSprites(Labels("shape " + std::to_string(shape) + " metal", 4))});
        book = Engine::GameObject::Create("Book")->AddComponent<Tirvane::Ringbook::RingbookManager>();
        for (int cut = 0; cut < 7; ++cut)
            book->_gemSprites.push_back({NamedSprites(Labels("cut " + std::to_string(cut) + " rock", 13))});
        for (int shape = 0; shape < 8; ++shape)
            book->_ringSprites.push_back({NamedSprites(Labels("jewel " + std::to_string(shape) + " metal", 4))});

        orders->_ringbookManager = book;
        orders->_cuttingPhaseUpgradeManager = cuts;
        orders->_moldingShapePhaseUpgradeManager = shapeList;
        orders->_moldingColorPhaseUpgradeManager = metalList;
        for (auto* list : {&cuts, &shapeList, &metalList}) AddButtons(*list);
        molding = Engine::GameObject::Create("Molding")->AddComponent<RecordingMolding>();
        orders->_moldingManager = molding;
        orders->_mainAnimator = Engine::GameObject::Create("Panel")->AddComponent<Engine::Animator>();
        orders->_jewelTypeHolders = {Engine::GameObject::Create("Ring"), Engine::GameObject::Create("Necklace")};
        orders->_finalRingRocks = {Image("Final gem")};
        orders->_finalRingRings = {Image("Final jewel")};
        orders->_ringMaterial = Image("Metal");
        orders->_ringShape = Image("Shape");
        for (int shape = 0; shape < 8; ++shape) orders->_uiChoiceImgs.push_back(Image("Choice " + std::to_string(shape)));
        orders->_toFindRockImg = Image("To find");
        orders->_rawRockImg = Image("Raw");
        orders->_toCutRockPatternImg = Image("Pattern");
        orders->_sharpenedRockImg = Image("Sharpened");
        for (int phase = 0; phase < 5; ++phase) {
            orders->_validatedComponents.push_back(Engine::GameObject::Create("Valid " + std::to_string(phase)));
            orders->_failedComponents.push_back(Engine::GameObject::Create("Failed " + std::to_string(phase)));
        }
        orders->_regularBgSceneObject = Engine::GameObject::Create("Regular background");
        orders->_vipBgSceneObject = Engine::GameObject::Create("VIP background");
    }

    static Engine::Ref<Engine::Image> Image(const std::string& name) {
        return Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    }

    static void AddButtons(const Engine::Ref<PhaseUpgradeManager>& list) {
        for (std::size_t i = 0; i < list->_upgradeData->levelMilestones.size(); ++i) {
            auto object = Engine::GameObject::Create(list->GetGameObject()->Name() + " button " + std::to_string(i));
            auto button = object->AddComponent<Tirvane::Upgrades::UpgradeBttnBehaviour>();
            button->_bookIcon = Engine::GameObject::Create("Mark");
            list->_upgradeBttns.push_back(button);
        }
    }

    // The option whose book mark shows; -1 for none, -2 for more than one.
    static std::int32_t Marked(const Engine::Ref<PhaseUpgradeManager>& list) {
        std::int32_t marked = -1;
        for (std::size_t i = 0; i < list->_upgradeBttns.size(); ++i)
            if (list->_upgradeBttns[i]->_bookIcon->ActiveSelf()) marked = marked == -1 ? static_cast<std::int32_t>(i) : -2;
        return marked;
    }

    // Which marks show, phase by phase: 'v' validated, 'x' failed, '-' none, '!' both.
    std::string Marks() const {
        std::string marks;
        for (std::size_t phase = 0; phase < 5; ++phase) {
            const bool valid = orders->_validatedComponents[phase]->ActiveSelf();
            const bool failed = orders->_failedComponents[phase]->ActiveSelf();
            marks += valid ? (failed ? '!' : 'v') : (failed ? 'x' : '-');
        }
        return marks;
    }

    Engine::Ref<Tirvane::Ringbook::RingbookManager> book;
    Engine::Ref<RecordingMolding> molding;
};

} // namespace GameTests
