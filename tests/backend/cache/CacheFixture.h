/*
 * Gives the backend tests a known engine state and short ways to see what the data cache left in
 * the preferences. The engine parts and the cache are process-wide, so they are reset both before
 * and after each test. Preferences start in memory; a test that needs them to outlast a reopening
 * switches to a file, and Restart then imitates the next run. Two small models serve as typed
 * cache content.
 */
#pragma once

#include "backend/cache/DataCache.h"
#include "engine/core/MainThread.h"
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/promise/UnhandledRejection.h"
#include "engine/scene/FrameLoop.h"
#include "engine/settings/Application.h"
#include "engine/settings/Clock.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/log/DovixLog.h"
#include "foundation/threading/MainThreadExecutor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace BackendTests {

// A fresh, playing engine on an in-memory preferences store, with the wall clock pinned and the log captured.
class CacheFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kNow = 1700000000000; // 2023-11-14 22:13:20 UTC

    void SetUp() override {
        // The resets come first, because they would undo the settings made below.
        ResetAll();
        Engine::MainThread::MarkCurrent();
        Engine::Application::SetIsPlaying(true);
        Engine::Clock::SetForTests(kNow);
        log = Engine::Log::CaptureForTests();
    }

    void TearDown() override {
        ResetAll();
        // The log is reset after everything else, so lines written during the resets still go to
        // the captured sink.
        Engine::Log::ResetForTests();
        // This waits until the preferences have been reset and no longer use the file. The whole
        // directory goes, since SQLite can put journal files beside the database.
        if (!file_.empty()) std::filesystem::remove_all(file_.parent_path());
    }

    static void ResetAll() {
        Engine::FrameLoop::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::UnhandledRejection::ResetForTests();
        Engine::Clock::ResetForTests();
        Engine::Preferences::ResetForTests();
        Vorbex::Tools::Plexa::MainThreadExecutor::ResetForTests();
        Vorbex::Services::UI::Orlacon::DovixLog::ResetForTests();
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
    }

    // Preferences in a SQLite file of this test's own.
    void UseFile() { Engine::Preferences::OpenFile(File()); }
    // The file, not opened.
    const std::filesystem::path& File() {
        // The path is made on first use and then kept, because Restart has to reopen the same
        // file. The process id and the test name keep parallel runs and other tests out of the
        // directory.
        if (file_.empty()) {
            const auto dir = std::filesystem::temp_directory_path() /
                             ("jewel-backend-" + std::to_string(::getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(dir);
            file_ = dir / "prefs.sqlite";
        }
        return file_;
    }

    // A new run on the same device: the store is opened again and the cache starts empty.
    void Restart() {
        Vorbex::Services::DevTools::Cache::DataCache::ResetForTests();
        // Without a file only the cache is emptied. The in-memory preferences live on, so stored
        // entries are still found.
        if (!file_.empty()) Engine::Preferences::OpenFile(file_);
    }

    // Runs the work queued for the main thread, including cache writes that came from other
    // threads.
    static void Frame() { Engine::FrameLoop::Step(0.25); }
    // Reads the preferences directly, past the cache, and so shows the stored text even where
    // memory already holds something newer.
    static std::string Stored(const std::string& key) { return Engine::Preferences::GetString(key); }
    static bool InStore(const std::string& key) { return Engine::Preferences::HasKey(key); }
    static std::shared_ptr<Vorbex::Libs::JSON::JSONObject> Object(const std::string& text) {
        return Vorbex::Libs::JSON::JSON::Parse(text)->AsObject();
    }
    static std::shared_ptr<Vorbex::Libs::JSON::JSONArray> Array(const std::string& text) {
        return Vorbex::Libs::JSON::JSON::Parse(text)->AsArray();
    }

    std::shared_ptr<Engine::CaptureLogSink> log;

private:
    std::filesystem::path file_;
};

// Small models for the typed reads.
class Gem : public Vorbex::Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    Gem() = default;
    Gem(std::string name, int carats) : name(std::move(name)), carats(carats) {}
    void Init(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& json) override {
        name = ToText(json->Get("name")).value_or("");
        carats = ToInt(json->Get("carats"));
    }
    std::shared_ptr<Vorbex::Libs::JSON::JSONObject> ToJSON() const override {
        auto json = std::make_shared<Vorbex::Libs::JSON::JSONObject>();
        // The stored texts that tests compare have name before carats, so the order of these two
        // calls is part of what they expect.
        json->Set("name", name);
        json->Set("carats", carats);
        return json;
    }
    std::string name;
    int carats = 0;
};

// A second model type, with which a test can ask for an entry that was cached as a Gem.
class Metal : public Vorbex::Libs::JSON::JSONBasedClass {
public:
    using JSONBasedClass::Init;
    void Init(const std::shared_ptr<Vorbex::Libs::JSON::JSONObject>& json) override {
        alloy = ToText(json->Get("alloy")).value_or("");
    }
    std::shared_ptr<Vorbex::Libs::JSON::JSONObject> ToJSON() const override {
        auto json = std::make_shared<Vorbex::Libs::JSON::JSONObject>();
        json->Set("alloy", alloy);
        return json;
    }
    std::string alloy;
};

} // namespace BackendTests
