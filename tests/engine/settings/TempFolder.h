#pragma once

#include "tests/support/TempFolder.h"

namespace Engine::Testing {

using TempFolder = TestSupport::TempFolder;

} // namespace Engine::Testing
