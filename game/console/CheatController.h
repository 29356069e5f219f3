#pragma once

#include "platform/console/ConsoleCommand.h"

namespace Tirvane {

// The debug console's "Game/Unlock all": shop level 25 and the whole ring book unlocked and collected.
class CheatController : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Game/Unlock all";

    CheatController() : ConsoleCommand(kPath) {}

    // The command has no variables.
    void InitDefaultVariableValue() override {}
    // Outside the game scene (no wallet), nothing happens.
    void Execute() override;
};

} // namespace Tirvane
