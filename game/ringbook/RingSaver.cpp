/*
 * Keeps made jewels as packed integers in one saved list. The list is not cached: each change
 * reads it from the save, edits the copy and writes it back whole. A jewel has no identity beyond
 * its packed value, so equal jewels are interchangeable and removal works by value. The packing
 * helpers are static and do not touch the save.
 */
#include "game/ringbook/RingSaver.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "game/crafting/RingBehaviour.h"
#include "game/crafting/RockBehaviour.h"

#include <algorithm>

namespace Tirvane {

namespace {

using Vorbex::Services::CustomUserData::DataSave;

// Shifting in unsigned arithmetic keeps metals of 128 and above defined.
std::uint32_t ByteAt(std::int32_t value, std::int32_t index) {
    // Masking the index with 3 keeps the shift at 24 or less, so index 4 addresses byte 0 again.
    return (static_cast<std::uint32_t>(value) & 0xFFu) << (8u * (static_cast<std::uint32_t>(index) & 3u));
}

// Walks from the highest requested bit down; `count` must not exceed 32, the width of the value.
std::string Bits(std::uint32_t value, int count) {
    std::string text;
    for (int bit = count - 1; bit >= 0; --bit) text.push_back((value >> bit) & 1u ? '1' : '0');
    return text;
}

} // namespace

std::vector<std::int32_t> RingSaver::SavedRings() const {
    return DataSave::Get<std::vector<std::int32_t>>(kSavedRingsKey, {});
}

void RingSaver::SetSavedRings(const std::vector<std::int32_t>& value) {
    DataSave::Set<std::vector<std::int32_t>>(kSavedRingsKey, value);
}

std::int32_t RingSaver::RingCount() const { return static_cast<std::int32_t>(SavedRings().size()); }

// Cut 2, material 1, shape 3 and metal 4 give 0x04030102, which is 67305730. A metal of 128 or
// more sets the top bit, so the packed value is then negative but still unpacks correctly.
std::int32_t RingSaver::SetValue(std::int32_t rock_shape_index, std::int32_t rock_color_index,
                                 std::int32_t ring_shape_index, std::int32_t ring_color_index) {
    std::int32_t packed = 0;
    packed = SetValue(rock_shape_index, 0, packed);
    packed = SetValue(rock_color_index, 1, packed);
    packed = SetValue(ring_shape_index, 2, packed);
    return SetValue(ring_color_index, 3, packed);
}

// Or-ing can only add bits, so byte `index` of `new_value` must still be zero: putting 2 over an
// existing 1 would give 3. The packing above meets this by starting from 0 and filling each byte
// once.
std::int32_t RingSaver::SetValue(std::int32_t value, std::int32_t index, std::int32_t new_value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(new_value) | ByteAt(value, index));
}

// The unsigned shift keeps the sign of a negative value out of the result. Byte 2 of 0x04030102 is
// 3.
std::int32_t RingSaver::GetValue(std::int32_t value, std::int32_t index) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) >> (8u * (static_cast<std::uint32_t>(index) & 3u))) &
                                     0xFFu);
}

std::int32_t RingSaver::SaveRing(const RockBehaviour& rock_behaviour, const RingBehaviour& ring_behaviour) {
    // The argument order fixes the saved format: cut before material, then shape and metal.
    // Swapping two arguments would change the meaning of lists already saved.
    const std::int32_t packed =
        SetValue(static_cast<std::int32_t>(rock_behaviour.CurrentGemType()),
                 static_cast<std::int32_t>(rock_behaviour.CurrentRockMaterial()), ring_behaviour.ShapeIndex(),
                 ring_behaviour.MaterialIndex());
    SaveRing(packed);
    return packed;
}

void RingSaver::SaveRing(std::int32_t to_save_value) {
    auto rings = SavedRings();
    // Duplicates are kept, one element per jewel made.
    rings.push_back(to_save_value);
    SetSavedRings(rings);
}

void RingSaver::RemoveRing(std::int32_t to_remove_value) {
    auto rings = SavedRings();
    const auto found = std::find(rings.begin(), rings.end(), to_remove_value);
    // Erases the first equal element, so one of several identical jewels goes and the rest stay.
    // An unknown value leaves the list unchanged, though it is written again.
    if (found != rings.end()) rings.erase(found);
    SetSavedRings(rings);
}

void RingSaver::ClearAllRings() { SetSavedRings({}); }

std::string RingSaver::ToBinary(std::int32_t value) { return Bits(static_cast<std::uint32_t>(value), 32); }

// Higher bits are dropped: 258 gives "00000010".
std::string RingSaver::CharToBinary(std::int32_t value) { return Bits(static_cast<std::uint32_t>(value) & 0xFFu, 8); }

void RingSaver::Test() const {
    Engine::Log::Info(std::to_string(_testvalue) + " -> " + ToBinary(_testvalue));
    for (std::int32_t index = 0; index < 4; ++index) {
        const std::int32_t byte = GetValue(_testvalue, index);
        Engine::Log::Info(std::to_string(_testvalue) + " [" + std::to_string(index) + "] -> " + std::to_string(byte) +
                          " " + CharToBinary(byte));
    }
}

} // namespace Tirvane
