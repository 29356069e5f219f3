#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// Lists the configured purchase products: each one's name and store product id.
class ListAllProducts : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Monetization/IAP/ListAllProducts";

    ListAllProducts() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}
};
