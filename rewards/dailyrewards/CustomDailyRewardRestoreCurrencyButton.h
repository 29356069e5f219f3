#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vorbex::Template::DailyRewards {

// One currency's restore button: its object carries the button, `text` shows the price.
class CustomDailyRewardRestoreCurrencyButton : public Engine::Behaviour {
public:
    void SetText(const std::string& value) {
        if (text) text->SetText(value);
    }

    Engine::Ref<Engine::Text> text;
};

} // namespace Vorbex::Template::DailyRewards
