/*
 * Checks how a jewel is packed into one 32-bit integer, how such integers are written as binary
 * text, and how the list of them is kept in the saved data. SaveRing reads cut, rock, shape and
 * metal from a gem and a setting and packs them; the list functions then handle plain integers and
 * know nothing of jewels.
 */
#include "game/ringbook/RingSaver.h"

#include "backend/save/DataSave.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"
#include "tests/game/wallet/WorkshopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace GameTests {
namespace {

using ::testing::ElementsAre;
using Tirvane::RingSaver;

class RingSaverTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        saver = Engine::GameObject::Create("Saver")->AddComponent<RingSaver>();
    }
    Engine::Ref<RingSaver> saver;
};

TEST_F(RingSaverTest, PacksLeastSignificantByteFirstKeepingEightBitsOfEachValue) {
    // The cut is byte 0, the rock byte 1, the shape byte 2 and the metal byte 3: 4 + 1280 + 131072
    // + 16777216 = 16909572.
    const std::int32_t packed = RingSaver::SetValue(4, 5, 2, 1);
    EXPECT_EQ(packed, 16909572);
    EXPECT_EQ(packed, 4 + 5 * 256 + 2 * 65536 + 1 * 16777216);
    const std::int32_t bytes[] = {4, 5, 2, 1};
    for (std::int32_t index = 0; index < 4; ++index) EXPECT_EQ(RingSaver::GetValue(packed, index), bytes[index]);
    // 0x1FF loses its ninth bit; a metal of 200 fills the sign bit.
    EXPECT_EQ(RingSaver::SetValue(0x1FF, 0, 0, 0), 0xFF);
    // 0x105 is cut to 0x05 before the shift by eight, so its ninth bit cannot spill into the shape
    // byte.
    EXPECT_EQ(RingSaver::SetValue(0, 0x105, 0, 0), 0x500);
    const std::int32_t high = RingSaver::SetValue(0, 0, 0, 200);
    EXPECT_LT(high, 0);
    // Reading back must drop the sign extension, or byte 0xC8 would come out as -56 instead of
    // 200.
    EXPECT_EQ(RingSaver::GetValue(high, 3), 200);
    // The three-argument form writes one byte into a packed value: 7 goes to byte index 2, giving
    // 0x070000, beside the 0x10 already there.
    EXPECT_EQ(RingSaver::SetValue(7, 2, 0x10), 0x070010);
}

TEST_F(RingSaverTest, BinaryTextsPutTheMostSignificantBitFirst) {
    EXPECT_EQ(RingSaver::ToBinary(16909572), "00000001000000100000010100000100");
    EXPECT_EQ(RingSaver::ToBinary(-1), std::string(32, '1'));
    EXPECT_EQ(RingSaver::CharToBinary(5), "00000101");
    EXPECT_EQ(RingSaver::CharToBinary(0x1F0), "11110000");

    saver->_testvalue = 16909572;
    saver->Test();
    EXPECT_TRUE(log->Contains("16909572 -> 00000001000000100000010100000100"));
    EXPECT_TRUE(log->Contains("16909572 [0] -> 4 00000100"));
    EXPECT_TRUE(log->Contains("16909572 [1] -> 5 00000101"));
    EXPECT_TRUE(log->Contains("16909572 [3] -> 1 00000001"));
}

TEST_F(RingSaverTest, TheSavedListKeepsPackedJewels) {
    EXPECT_EQ(saver->RingCount(), 0);
    auto gem = Engine::GameObject::Create("Gem")->AddComponent<Tirvane::RockBehaviour>();
    gem->_gemType = Tirvane::RockGenerator::GemType::OVAL;
    gem->SetCurrentRockMaterial(Tirvane::RockGenerator::RockMaterial::RUBY);
    auto setting = Engine::GameObject::Create("Setting")->AddComponent<Tirvane::RingBehaviour>();
    setting->SetShapeIndex(2);
    setting->SetMaterialIndex(1);
    EXPECT_EQ(saver->SaveRing(*gem, *setting), 16909572);
    saver->SaveRing(7);
    saver->SaveRing(16909572);
    // Order of saving is kept and duplicates are allowed, as two equal jewels are two entries.
    EXPECT_THAT(DataSave::Get<std::vector<std::int32_t>>(RingSaver::kSavedRingsKey), ElementsAre(16909572, 7, 16909572));

    // Removes the first equal entry; the later copy stays.
    saver->RemoveRing(16909572);
    EXPECT_THAT(saver->SavedRings(), ElementsAre(7, 16909572));
    // Absent: the list is saved again unchanged.
    DataSave::Set<std::vector<std::int32_t>>(RingSaver::kSavedRingsKey, {7, 9});
    saver->RemoveRing(8);
    EXPECT_THAT(DataSave::Get<std::vector<std::int32_t>>(RingSaver::kSavedRingsKey), ElementsAre(7, 9));
    EXPECT_EQ(saver->RingCount(), 2);

    saver->ClearAllRings();
    // Clearing saves an empty list under the key rather than deleting the key.
    EXPECT_TRUE(DataSave::Exist(RingSaver::kSavedRingsKey));
    EXPECT_EQ(saver->RingCount(), 0);
}

} // namespace
} // namespace GameTests
