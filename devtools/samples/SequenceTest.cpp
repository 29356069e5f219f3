/*
 * Start sets three sequences going: a delayed pair of log lines, the fade and the counting
 * routine. The fade keeps its progress in f and renews itself by having each sequence start the
 * next.
 */
#include "devtools/samples/SequenceTest.h"

#include "engine/log/Log.h"
#include "foundation/errors/NullReferenceError.h"
#include "foundation/extensions/ColorExtensions.h"
#include "foundation/log/LogText.h"
#include "foundation/sequence/Sequence.h"

#include <memory>
#include <string>

namespace {
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Services::UI::Orlacon::LogText;
} // namespace

void SequenceTest::Start() {
    renderer = GetComponent<Engine::SpriteRenderer>();

    auto sequence = Sequence::Create();
    // The action is stored inside the sequence, so a shared pointer captured there would keep the
    // sequence alive through itself; a weak one does not.
    std::weak_ptr<Sequence> self = sequence;
    sequence
        ->AddAction([self] {
            const auto running = self.lock();
            Engine::Log::Info("first action " + LogText::Of(running && running->IsRunning()));
        })
        .AddDelay(5.0f)
        .AddAction([] { Engine::Log::Info("second action"); });
    Engine::Log::Info(LogText::Of(sequence->IsRunning()));
    sequence->Run();

    Fade();

    auto counting = Sequence::Create();
    counting->AddAction(Count());
    counting->Run();
}

void SequenceTest::Fade() {
    auto sequence = Sequence::Create();
    std::weak_ptr<Sequence> self = sequence;
    Engine::Ref<SequenceTest> host(this);
    sequence
        ->AddAction([self, host] {
            if (host == nullptr) return;
            if (host->f <= 0.0f) {
                // Stopping here keeps the last action from calling Fade again, which ends the
                // chain.
                if (const auto running = self.lock()) running->StopNow();
                return;
            }
            if (host->renderer == nullptr || host->renderer->Material() == nullptr) throw NullReferenceError();
            // From f = 1 the first step sets alpha 0.9 and the second about 0.8, so the fade takes
            // about ten steps.
            host->f -= 0.1f;
            const auto& material = host->renderer->Material();
            const Engine::Color color = ColorExtensions::WithAlpha(material->GetColor(), host->f);
            Engine::Log::Info(ColorExtensions::ToText(color));
            material->SetColor(color);
        })
        .AddFrameDelay(1)
        .AddAction([host] {
            // The host may be gone after the frame's wait, and then no further fade starts.
            if (host != nullptr) host->Fade();
        });
    sequence->Run();
}

Engine::Routine SequenceTest::Count() {
    for (int i = 0; i < 10; ++i) {
        Engine::Log::Info("i →" + std::to_string(i));
        co_await Engine::NextFrame{};
    }
}
