#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "rewards/achievements/Achievement.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Vorbex::Template::Achievements {

// One achievement's setter row: the button sends the typed number as the player's new value and logs whether it
// earned a reward ("Got reward : True" or "False", an info line of the engine's log).
class CustomAchievementSetterComponent : public Engine::Behaviour {
public:
    using AchievementPtr = std::shared_ptr<Services::MetaGame::Achievements::Model::Achievement>;

    void Init(const AchievementPtr& achievement);
    void Start() override;

    // A decimal 32-bit integer, with an optional sign and surrounding white space; anything else throws
    // FormatError, a number beyond 32 bits OverflowError.
    static std::int32_t ReadValue(std::string_view typed);

    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::InputField> ValueField;
    Engine::Ref<Engine::Button> SetButton;

private:
    // Throws before anything is sent when the text is no value; a set that fails is not reported.
    void Send() const;

    AchievementPtr _achievement;
};

} // namespace Vorbex::Template::Achievements
