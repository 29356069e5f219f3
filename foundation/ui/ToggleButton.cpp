/*
 * Start and SwitchStatus both go through SetStatus, which keeps the flag and the sprite in step.
 */
#include "foundation/ui/ToggleButton.h"

void ToggleButton::Start() {
    SetStatus(IsEnabled);
    // An empty Text leaves the label's own wording.
    if (!Text.empty()) Label->SetText(Text);
}

void ToggleButton::SetStatus(bool status) {
    IsEnabled = status;
    Image->SetSprite(IsEnabled ? EnabledTexture : DisabledTexture);
}

void ToggleButton::SetText(const std::string& text) {
    Text = text;
    Label->SetText(text);
}

void ToggleButton::SwitchStatus() {
    SetStatus(!IsEnabled);
    // Raised last, so listeners find the new status and sprite already set.
    if (!OnChangedValue.Empty()) OnChangedValue.Raise(IsEnabled);
}
