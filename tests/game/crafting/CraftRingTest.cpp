#include "tests/game/crafting/CraftFixture.h"

#include <gtest/gtest.h>

namespace {

using GameTests::CraftFixture;

class CraftRingTest : public CraftFixture {};

TEST_F(CraftRingTest, AMatchingCraftEarnsFivePoints) {
    Engine::Random::InitState(3);
    Ask(RockMaterial::RUBY, GemType::HEART, 1, 2);
    ASSERT_TRUE(PlayCraft(Matching()));
    EXPECT_EQ(craft->CurrentOrderCompletion(), 5);
    for (auto [i, ok] : PhaseReports()) std::cerr << "PHASE " << i << " " << ok << "\n";
    std::cerr << "metal " << s.melting->CurrentSelectedRingMaterial() << " shape " << s.molding->CurrentSelectedRingShape()
              << " cut " << static_cast<int>(craft->_stoneRoot->GetComponent<Tirvane::RockBehaviour>()->CurrentGemType()) << "\n";
}

} // namespace
