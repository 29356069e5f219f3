#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

// The shared-data test scene. Shared data is not built in: the shared value is always 0 and both texts say so.
class TestSharedData : public Engine::Behaviour {
public:
    static constexpr const char* kNotEnabled = "QX_SHARED_DATA not enabled";

    void Start() override;

    // The preferences integer under key (0 when unset).
    std::int32_t GetDefaultValue() const;
    void SetDefaultValue(std::int32_t i);
    std::int32_t GetSharedValue() const { return 0; }
    void SetSharedValue(std::int32_t /*i*/) {}
    void IncrementDefaultValue(std::int32_t i);
    void IncrementSharedValue(std::int32_t i);
    void UpdateTexts();

    Engine::Ref<Engine::Text> defaultText;
    Engine::Ref<Engine::Text> sharedText;
    Engine::Ref<Engine::Text> waitingAuthText;
    std::string key = "TestSharedData";

private:
    static Engine::Routine WaitOneFrame();
};
