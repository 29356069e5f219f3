/*
 * Compares two vectors axis by axis, so a mismatch shows which component is off and the test
 * carries on.
 */
#pragma once

#include "engine/scene/MathTypes.h"

#include <gtest/gtest.h>

namespace GameTests {

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace GameTests
