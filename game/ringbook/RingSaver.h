#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tirvane {

class RockBehaviour;
class RingBehaviour;

// Packs a made jewel into one integer, least significant byte first: gem cut, rock material, shape, metal (the
// low 8 bits of each), and keeps a saved list of such integers.
class RingSaver : public Engine::Behaviour {
public:
    static constexpr const char* kSavedRingsKey = "SAVED_RINGS";

    // Designer test values.
    std::int32_t _testvalue = 0;
    std::int32_t _rockshapeindex = 0;
    std::int32_t _rockcolorindex = 0;
    std::int32_t _ringshapeindex = 0;
    std::int32_t _ringcolorindex = 0;

    std::vector<std::int32_t> SavedRings() const;
    void SetSavedRings(const std::vector<std::int32_t>& value);
    std::int32_t RingCount() const;

    static std::int32_t SetValue(std::int32_t rock_shape_index, std::int32_t rock_color_index,
                                 std::int32_t ring_shape_index, std::int32_t ring_color_index);
    // `new_value` with the low byte of `value` or-ed into byte `index`.
    static std::int32_t SetValue(std::int32_t value, std::int32_t index, std::int32_t new_value);
    static std::int32_t GetValue(std::int32_t value, std::int32_t index);

    std::int32_t SaveRing(const RockBehaviour& rock_behaviour, const RingBehaviour& ring_behaviour);
    void SaveRing(std::int32_t to_save_value);
    void RemoveRing(std::int32_t to_remove_value);
    void ClearAllRings();

    // Most significant bit first.
    static std::string ToBinary(std::int32_t value);
    static std::string CharToBinary(std::int32_t value);

    void Test() const;
    void Test2() const {}
};

} // namespace Tirvane
