#pragma once

#include "engine/math/Color.h"
#include "engine/ui/TextDisplay.h"

namespace Engine {

// A text widget.
class Text : public TextDisplay {
public:
    Text() : TextDisplay(Engine::Color::Black()) {}
};

} // namespace Engine
