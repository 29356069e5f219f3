#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/molding/MeltAndMoldStations.h"
#include "game/ui/TooltipController.h"
#include "game/utils/DesignerSprites.h"
#include "tests/game/crafting/StationHarness.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GameTests {

// The melting and moulding stations as the workshop scene has them, on the station harness: every gem cut, shape
// (4 and up necklaces) and metal unlocked, the crafting templates, the station tip, and an event system under the
// pointer whose buttons sit at screen row 100 (metal i at x = 100 i) and row 200 (shape i); elsewhere the pointer is
// off the interface.
class MeltAndMoldFixture : public StationHarness {
protected:
    using Stations = Tirvane::Molding::MeltAndMoldStations;
    using Order = Tirvane::Ringbook::RingOrderManager::AvailableRingInfo;

    static constexpr int kMetals = 4;
    static constexpr int kShapes = 8;
    static inline const Engine::Vector2 kOffUi{540.0f, 1200.0f};

    static Engine::Vector2 MetalButton(int metal) { return {100.0f * static_cast<float>(metal), 100.0f}; }
    static Engine::Vector2 ShapeButton(int shape) { return {100.0f * static_cast<float>(shape), 200.0f}; }

    void SetUp() override {
        StationHarness::SetUp();
        BuildWallet(std::vector<std::int32_t>(7, 0), std::vector<std::int32_t>(kShapes, 0),
                    std::vector<std::int32_t>(kMetals, 0));
        BuildCrafting();
        // Before the stations, so the pointer's enter and exit reach them in the frame it moves.
        events = Engine::GameObject::Create("Event system")->AddComponent<Engine::EventSystem>();
        events->SetRaycaster([this](const Engine::PointerEventData& data) {
            std::vector<Engine::RaycastResult> under;
            const auto index = static_cast<std::size_t>(std::lround(data.position.x / 100.0f));
            const auto& row = data.position.y == 100.0f ? s.metalButtons : s.shapeButtons;
            if ((data.position.y == 100.0f || data.position.y == 200.0f) && index < row.size())
                under.push_back({row[index]->GetGameObject(), 1.0f, data.position});
            return under;
        });

        auto tipObject = Engine::GameObject::Create("Tip");
        tip = tipObject->AddComponent<Tirvane::Ui::TooltipController>();
        tip->_mainAnimator = tipObject->AddComponent<Engine::Animator>();
        tip->_tipField = tipObject->AddComponent<Platform::Localisation::LocalisedText>();
        for (int phase = 0; phase < 7; ++phase) tip->_phases.push_back(Engine::GameObject::Create("Phase"));

        s = Stations::Build(metalList, shapeList, ringGenerator, orders, values);
        s.melting->_tooltipController = tip;
        s.molding->_tooltipController = tip;
    }

    // A fresh copy of the gem template of that cut.
    Engine::Ref<Engine::GameObject> Gem(Tirvane::RockGenerator::GemType cut) const {
        return Engine::Object::Instantiate(templates.gems[static_cast<std::size_t>(cut)]->GetGameObject());
    }

    static std::shared_ptr<Order> MakeOrder(std::int32_t shape, std::int32_t metal = 0) {
        auto order = std::make_shared<Order>();
        order->ringShape = shape;
        order->ringMaterial = metal;
        order->jewelType = Tirvane::RingGenerator::GetJewelTypeByShapeIndex(shape);
        return order;
    }

    // The order panel shows `order` as its pick (the tables it draws from filled in).
    void ShowOrder(const std::shared_ptr<Order>& order) {
        using Tirvane::Utils::NamedSprites;
        if (!orders->_ringbookManager) {
            auto book = Engine::GameObject::Create("Book")->AddComponent<Tirvane::Ringbook::RingbookManager>();
            for (int cut = 0; cut < 7; ++cut) book->_gemSprites.push_back({NamedSprites(Labels("gem", 13))});
            orders->_ringbookManager = book;
            orders->_toFindRockSprites = NamedSprites(Labels("raw", 13));
            orders->_toCutRockPatternSprites = NamedSprites(Labels("pattern", 7));
            for (int shape = 0; shape < kShapes; ++shape)
                orders->_ringSprites.push_back({NamedSprites(Labels("jewel", kMetals))});
        }
        orders->_availableRegularOrders = {order};
        orders->PickRandomOrder(false);
    }

    // The crafting sequence's order: moulding is prepared before melting starts.
    void InitBoth(const Engine::Ref<Engine::GameObject>& gem) {
        s.melting->Init({gem});
        s.molding->Init({gem});
    }

    // The latest normalised time the bowl was put at in that state; -1 when never.
    static float BowlTime(const Engine::Animator& bowl, const std::string& state) {
        const auto& calls = bowl.Calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == Engine::AnimatorCall::Kind::Play && it->name == state && it->layer == 0) return it->time;
        return -1.0f;
    }

    static bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance = 1e-4f) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
    }

    Stations::Values values;
    Engine::Ref<Engine::EventSystem> events;
    Engine::Ref<Tirvane::Ui::TooltipController> tip;
    Stations s;
};

} // namespace GameTests
