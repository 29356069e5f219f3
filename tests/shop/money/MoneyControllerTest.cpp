#include "tests/shop/support/ScriptedLoader.h"

#include <gtest/gtest.h>
