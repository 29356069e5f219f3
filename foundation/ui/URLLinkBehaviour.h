#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>

// A label that opens its link when its button is pressed.
class URLLinkBehaviour : public Engine::Behaviour {
public:
    std::string url;
    Engine::Ref<Engine::Text> Label;

    // Shows the link when there is one.
    void Start() override;
    // Shows another text; the link stays.
    void SetText(const std::string& text);
    // Opens the link in the system browser.
    void GoToUrl();
};
