#include <gtest/gtest.h>
TEST(IAPBuild, Compiles) {}
