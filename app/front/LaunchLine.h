#pragma once

#include <string>

namespace Jewel::App::Front {

// The saved progress in one line, as each launch logs it:
// "Saved progress: money 120, level 1, experience 35, crafted 2, VIP 50/100".
std::string LaunchLine();

} // namespace Jewel::App::Front
