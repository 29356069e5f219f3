#pragma once

#include "devtools/inspector/VorbexSearchSceneObjectViewBuilder.h"
#include "platform/console/ConsoleCommand.h"

#include <memory>

// "Vorbex/Inspect Game Object": opens the object search, made on first use and kept; the console stays open.
class VorbexSearchSceneObjectCommand : public Platform::Console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Vorbex/Inspect Game Object";

    VorbexSearchSceneObjectCommand() : ConsoleCommand(kPath) {}

    void InitDefaultVariableValue() override {}
    void Execute() override;

    std::shared_ptr<VorbexSearchSceneObjectViewBuilder> _vrbxViewBuilder;
};
