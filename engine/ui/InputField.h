#pragma once

#include "engine/ui/Selectable.h"

#include <string>
#include <utility>

namespace Engine {

// A one-line text input: its text is what the player typed.
class InputField : public Selectable {
public:
    InputField() = default;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace Engine
