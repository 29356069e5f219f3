#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// Consumes one store product id, given on the command's page, through the older store manager.
class ConsumeProductID : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Monetization/IAP/Deprecated/ConsumeProductID";

    ConsumeProductID() : ConsoleCommand(kPath) { DeclareVariable("productID", productID); }

    void InitDefaultVariableValue() override { productID.clear(); }
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}

    std::string productID;
};
