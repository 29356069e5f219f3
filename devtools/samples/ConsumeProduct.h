#pragma once

#include "platform/console/ConsoleCommand.h"

#include <string>

// Consumes one configured product, named on the command's page, through the purchases service.
class ConsumeProduct : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Monetization/IAP/ConsumeProduct";

    ConsumeProduct() : ConsoleCommand(kPath) { DeclareVariable("bundleOrNoAds", bundleOrNoAds); }

    void InitDefaultVariableValue() override { bundleOrNoAds = "NoAds"; }
    void OnVariableValueLoaded() override {}
    void Execute() override;
    void OnValueChanged(const std::string&) override {}

    // The product's name as the purchases service knows it.
    std::string bundleOrNoAds;
};
