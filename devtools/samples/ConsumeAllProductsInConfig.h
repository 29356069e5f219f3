#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// Consumes every configured product by its store id through the older store manager.
class ConsumeAllProductsInConfig : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Monetization/IAP/Deprecated/Consume All Products In Config";

    ConsumeAllProductsInConfig() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}
};
