/*
 * Colours the status images of the monetization test scenes and starts their endless checks on a
 * repeating sequence.
 */
#include "devtools/samples/MonetizationSampleStatus.h"

#include "foundation/sequence/Sequence.h"

#include <utility>

namespace MonetizationSamples {

namespace {

constexpr float kCheckSeconds = 0.5f;

void Paint(const Engine::Ref<Engine::Image>& status, const Engine::Color& color) {
    if (status != nullptr) status->SetColor(color);
}

} // namespace

void ShowPending(const Engine::Ref<Engine::Image>& status) { Paint(status, Engine::Color::Yellow()); }

void ShowStatus(const Engine::Ref<Engine::Image>& status, bool yes) {
    Paint(status, yes ? Engine::Color::Green() : Engine::Color::Red());
}

void CheckForEver(std::function<void()> check) {
    using Vorbex::Services::DevTools::Seconds;
    using Vorbex::Services::DevTools::Sequence;
    // Nothing is handed back to stop the repeats, so a check that uses a scene object must test on
    // every run that it still exists.
    Sequence::RunRepeat(std::move(check), -1, Seconds(0), Seconds(kCheckSeconds));
}

} // namespace MonetizationSamples
