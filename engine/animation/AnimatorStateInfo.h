#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The state a layer of an animator is in.
struct AnimatorStateInfo {
    std::string name;
    // Whole loops done plus the fraction of the current one: 1 once the state has played through.
    float normalizedTime = 0.0f;
    // In seconds.
    float length = 0.0f;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

} // namespace Engine
