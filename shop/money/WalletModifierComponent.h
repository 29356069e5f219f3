#pragma once

#include "backend/metagame/CURRENCY.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vorbex::Services::MetaGame::Money::Plexa {

// A debug control: the button earns the typed amount, or pays its magnitude when it is negative. A text that is
// not a whole number, or one outside the 32-bit range, moves nothing and is logged as an error.
class WalletModifierComponent : public Engine::Behaviour {
public:
    void Start() override;

    Engine::Ref<Engine::Text> CurrencyName;
    Engine::Ref<Engine::InputField> InputField;
    Engine::Ref<Engine::Button> AddButton;
    Shop::CURRENCY Currency = Shop::CURRENCY::PREMIUM;

private:
    void Apply(const std::string& typed) const;
};

} // namespace Vorbex::Services::MetaGame::Money::Plexa
