#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// Consumes every configured product through the purchases service, so that a tester can buy them again.
class ConsumeAll : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Monetization/IAP/ConsumeAll";

    ConsumeAll() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}
};
