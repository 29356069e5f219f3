#pragma once

#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

inline void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// A byte level as a float colour channel.
constexpr float Level(int byte) { return static_cast<float>(byte) / 255.0f; }

} // namespace Engine::Testing
