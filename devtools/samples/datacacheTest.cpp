/*
 * Start saves and reads back three records and asks for a push, whose success leads to OnPushed, a
 * pull and then OnPulled; a failure is logged instead. Start does not wait for that chain: it goes
 * on to clear the cache, save an empty record and queue the late writes.
 */
#include "devtools/samples/datacacheTest.h"

#include "backend/save/DataSave.h"
#include "engine/log/Log.h"
#include "foundation/log/LogText.h"
#include "foundation/sequence/Sequence.h"

#include <exception>

namespace {
using Vorbex::Services::CustomUserData::DataSave;
using Vorbex::Services::DevTools::Sequence;
using Vorbex::Services::UI::Orlacon::LogText;

constexpr const char* kTestKeys[] = {"key_test", "key_test2", "key_test3"};

void LogFailure(const std::exception_ptr& error) { Engine::Log::Error(LogText::Of(error)); }
} // namespace

std::optional<MyClass> datacacheTest::Read(const std::string& key) {
    return DataSave::Get<std::optional<MyClass>>(key, std::nullopt);
}

// A record prints as its class name, so the log lines show whether one was read, not what its
// fields hold.
std::string datacacheTest::Text(const std::optional<MyClass>& value) { return value ? value->ToString() : ""; }

void datacacheTest::Start() {
    for (const char* key : kTestKeys) DataSave::Set(key, MyClass(true, "Tessssst"));
    for (const char* key : kTestKeys) Engine::Log::Info("PRE PULL TEST_KEY DATA → " + Text(Read(key)));

    // Checked before the save below, so a record is found only if it was kept from earlier.
    Engine::Log::Info("EXIST FROM CACHE → " +
                      (DataSave::Exist("SHOULD_BE_HERE") ? Text(Read("SHOULD_BE_HERE")) : " but it's not"));
    DataSave::Set("SHOULD_BE_HERE", MyClass(false, "SHOULD BE PRIVATE"));

    // The handlers are static and capture nothing, so they do not depend on this component still
    // existing.
    DataSave::Push().Then([](const auto&) { OnPushed(); }).Catch(LogFailure);

    DataSave::ClearCache();
    DataSave::Set("test_null", std::optional<MyClass>());
    Engine::Log::Info("TEST NULL →" + LogText::Of(DataSave::Exist("test_null")));
    Engine::Log::Info("TEST NULL DATA →" + Text(Read("test_null")));

    auto pushes = Sequence::Create();
    // The delays add up: the burst comes after 30 s and the last write 31 s of real time later,
    // about 61 s in at normal speed.
    pushes->AddDelay(30.0f)
        .AddAction([] {
            for (int i = 1; i <= 10; ++i) DataSave::Set("test_push", i);
            DataSave::Set("test_push_date_time", 1);
        })
        .AddRealTimeDelay(31.0f)
        .AddAction([] { DataSave::Set("test_push_date_time", 2); });
    pushes->Run();
}

void datacacheTest::OnPushed() {
    DataSave::ClearCache();
    Engine::Log::Info("PUSH → ok");
    Engine::Log::Info("TEST_KEY EXIST → " + LogText::Of(DataSave::Exist("key_test")));
    Engine::Log::Info("TEST_KEY DATA → " + Text(Read("key_test")));
    DataSave::Pull().Then([](const auto&) { OnPulled(); }).Catch(LogFailure);
}

void datacacheTest::OnPulled() {
    Engine::Log::Info("PULL → ok");
    Engine::Log::Info("POST PULL TEST_KEY EXIST → " + LogText::Of(DataSave::Exist("key_test")));
    for (const char* key : kTestKeys) Engine::Log::Info("POST PULL TEST_KEY DATA → " + Text(Read(key)));
}
