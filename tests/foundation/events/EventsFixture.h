/*
 * Prepares the static state that the event tests share and clears it afterwards. SetUp resets the
 * frame loop, bus, listener centre and log settings before it turns on the Dovix tag and starts
 * capturing. TearDown resets them again, so handlers that point into a finished test do not stay
 * registered.
 */
#pragma once

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/log/DovixLog.h"
#include "foundation/reactive/EventListenerCenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace FoundationTests {

// A fresh scene, bus and pools per test; the log captured with the bus's information lines shown.
class EventsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
        Vorbex::Services::DevTools::EventListener::EventListenerCenter::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::consoleTagEnablerObject()->EnableTag(
            Vorbex::Services::UI::Orlacon::LogSource::Dovix, true);
        // Capturing starts last, so lines logged by the resets do not count in tests that expect
        // an empty log.
        log = Engine::Log::CaptureForTests();
    }
    void TearDown() override {
        Vorbex::Services::DevTools::Event::EventDispatcher::ResetForTests();
        Vorbex::Services::DevTools::EventListener::EventListenerCenter::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
        Engine::FrameLoop::ResetForTests();
        Engine::Log::ResetForTests();
    }

    static void Frame() { Engine::FrameLoop::Step(0.1); }

    std::shared_ptr<Engine::CaptureLogSink> log;
};

} // namespace FoundationTests
