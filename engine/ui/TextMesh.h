#pragma once

#include "engine/math/Color.h"
#include "engine/ui/TextDisplay.h"

namespace Engine {

// A text shown in the 3D scene (drawn by the object's mesh renderer).
class TextMesh : public TextDisplay {
public:
    TextMesh() : TextDisplay(Engine::Color::White()) {}
};

} // namespace Engine
