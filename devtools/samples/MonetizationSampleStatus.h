#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

#include <functional>

// What the monetization test scenes share: their status images and their endless state checks.
namespace MonetizationSamples {

// Yellow: not known yet.
void ShowPending(const Engine::Ref<Engine::Image>& status);
// Green for yes, red for no. An image the scene left unset is skipped.
void ShowStatus(const Engine::Ref<Engine::Image>& status, bool yes);
// Runs `check` now, then every 0.5 s for as long as the application runs.
void CheckForEver(std::function<void()> check);

} // namespace MonetizationSamples
