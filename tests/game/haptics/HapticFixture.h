/*
 * Gives haptic tests a clean start and a captured log, and turns the bridge's raw records into
 * counts and vibration arguments. SetUp clears the static state before it begins capturing, and
 * TearDown clears it again so that nothing reaches the next test. The helpers see just the calls
 * recorded since the last reset.
 */
#pragma once

#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "foundation/log/DovixLog.h"
#include "game/haptics/FeedbackHapticHandler.h"
#include "platform/android/JavaBridge.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace TestSupport {

// A fresh bridge and haptics class, the log captured.
class HapticFixture : public ::testing::Test {
protected:
    using Bridge = Platform::Android::JavaBridge;

    void SetUp() override {
        Reset();
        log = Engine::Log::CaptureForTests();
    }
    void TearDown() override {
        Reset();
        Engine::Log::ResetForTests();
    }
    static void Reset() {
        Bridge::ResetForTests();
        Vorbex::Services::GameTools::FeedbackHaptic::FeedbackHapticHandler::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
    }

    // The handler reads the current activity when it sets itself up, so these reads stand for
    // set-ups.
    static std::size_t SetUpCount() {
        return Bridge::Count(Bridge::Record::Kind::StaticField, Bridge::kPlayerClass, Bridge::kCurrentActivityField);
    }
    static std::size_t ServiceLookups() {
        return Bridge::Count(Bridge::Record::Kind::Call, Bridge::kActivityClass, "getSystemService");
    }
    // One entry for each vibrate call, in the order recorded.
    static std::vector<std::vector<Platform::Android::JavaValue>> Vibrations() {
        std::vector<std::vector<Platform::Android::JavaValue>> calls;
        for (const auto& record : Bridge::Records()) {
            if (record.kind == Bridge::Record::Kind::Call && record.member == "vibrate") {
                calls.push_back(record.arguments);
            }
        }
        return calls;
    }

    std::shared_ptr<Engine::CaptureLogSink> log;
};

} // namespace TestSupport
