#pragma once

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/promise/Promise.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Settings.h"
#include "engine/web/WebTransport.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

// Header only: it resets foundation services, so only the tests of the foundation and the layers above use it.
namespace TestSupport {

// The text of a settled promise's rejection.
template <class T>
std::string ErrorMessage(const Engine::Promise<T>& promise) {
    try {
        std::rethrow_exception(promise.Error());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "<not a std::exception>";
    }
}

// Steps frames of `frameSeconds`, letting the web transport's sockets work in between, until the promise settles;
// false when it never did. The limit only guards against a hung test.
template <class T>
bool SettleByFrames(const Engine::Promise<T>& promise, double frameSeconds,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (promise.IsPending() && std::chrono::steady_clock::now() < deadline) {
        Engine::FrameLoop::Step(frameSeconds);
        if (promise.IsPending()) Engine::WebTransport::Wait(5);
    }
    return !promise.IsPending();
}

// A fresh, playing engine with the main-thread executor, the tagged log, the settings and the web transport reset
// and the log captured, stepped one frame at a time.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("JEWEL_CA_FILE");
        ResetFrameAndWeb();
        Engine::Application::SetIsPlaying(true);
        log = Engine::Log::CaptureForTests();
    }
    void TearDown() override {
        ResetFrameAndWeb();
        Engine::Log::ResetForTests();
    }

    static void ResetFrameAndWeb() {
        Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
        Engine::FrameLoop::ResetForTests();
        Engine::WebTransport::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Settings::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
    }

    static void Frame() { Engine::FrameLoop::Step(1.0 / 60.0); }

    template <class T>
    static void Settle(const Engine::Promise<T>& promise) {
        ASSERT_TRUE(SettleByFrames(promise, 1.0 / 60.0)) << "the promise never settled";
    }

    std::shared_ptr<Engine::CaptureLogSink> log;
};

// The same with a local HTTP server of the test's own.
class FrameAndServerFixture : public FrameFixture {
protected:
    TestServer server;
};

} // namespace TestSupport
