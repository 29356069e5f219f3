#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The callback of a toggle's change, with the new value.
using ChangedToggleValue = std::function<void(bool)>;

// An on/off button drawn with one of two sprites; its button calls SwitchStatus.
class ToggleButton : public Engine::Behaviour {
public:
    bool IsEnabled = false;
    // What the toggle stands for (the consent pages read it as a consent target).
    std::int32_t id = 0;
    std::string Text;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Label;
    std::shared_ptr<Engine::Sprite> EnabledTexture;
    std::shared_ptr<Engine::Sprite> DisabledTexture;
    // Raised by SwitchStatus only.
    Engine::Event<bool> OnChangedValue;

    void Start() override;
    // Shows the status; raises nothing.
    void SetStatus(bool status);
    void SetText(const std::string& text);
    // Flips the status, then raises OnChangedValue with it.
    void SwitchStatus();
};
