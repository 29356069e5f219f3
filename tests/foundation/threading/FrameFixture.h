/*
 * Gives frame-based tests an engine in a known state and lets them advance it by hand. Setup
 * resets the engine and library state, makes the current thread the main thread, switches to
 * playing and captures the log. Tests then step frames and read the clock or the captured lines.
 * Teardown resets everything again, so one test's objects and queues do not reach the next.
 */
#pragma once

#include "engine/core/MainThread.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/promise/UnhandledRejection.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/settings/Application.h"
#include "engine/settings/Resources.h"
#include "engine/settings/Screen.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "foundation/tools/DeviceDetector.h"
#include "foundation/tools/GameTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FoundationTests {

// A fresh, playing engine with a captured log, stepped by hand: every frame lasts 0.25 s (exact in binary, so
// times add up without rounding).
class FrameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    // The reset comes first because it would otherwise undo the playing flag set below. A derived
    // fixture with its own SetUp must call this one before it creates objects.
    void SetUp() override {
        ResetAll();
        Engine::MainThread::MarkCurrent();
        Engine::Application::SetIsPlaying(true);
        log = Engine::Log::CaptureForTests();
    }

    void TearDown() override {
        ResetAll();
        Engine::Log::ResetForTests();
    }

    // All of this state is reached through static calls and outlives a fixture object. A test that
    // calls this midway must set the playing flag and build its objects again, as the delay test
    // does for each of its cases.
    static void ResetAll() {
        Engine::FrameLoop::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Resources::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Random::ResetForTests();
        Engine::TypeRegistry::ResetForTests();
        Engine::UnhandledRejection::ResetForTests();
        Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
        Vorbex::Tools::Plexa::GameTimer::ResetForTests();
        Vorbex::Tools::DeviceDetector::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
    }

    static void Frame(double deltaTime = kFrame) { Engine::FrameLoop::Step(deltaTime); }
    static void Frames(int count, double deltaTime = kFrame) {
        for (int i = 0; i < count; ++i) Frame(deltaTime);
    }
    // Steps until the scaled clock reads `time` (a multiple of the frame).
    static void RunUntil(double time) {
        while (Engine::Time::GameTimeAsDouble() + 1e-9 < time) Frame();
    }
    // This is the scaled clock: at a time scale of 0.5, four default frames advance it by 0.5, not
    // 1.0.
    static double Now() { return Engine::Time::GameTimeAsDouble(); }

    std::vector<Engine::LogLine> Lines(Engine::LogType type) const { return log->Lines(type); }
    std::size_t Exceptions() const { return log->Count(Engine::LogType::Exception); }

    std::shared_ptr<Engine::CaptureLogSink> log;
};

} // namespace FoundationTests
