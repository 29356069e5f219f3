#pragma once

#include "backend/account/Account.h"
#include "backend/account/SelfUser.h"
#include "backend/account/Session.h"
#include "backend/account/UserDataInfos.h"
#include "backend/application/ApplicationController.h"
#include "backend/sdk/SDK.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SystemInfo.h"
#include "foundation/facebook/FbWraper.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/secure/CredentialStorage.h"
#include "tests/backend/request/RequestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace BackendTests {

// The request layer's fixture with the account services fresh, the device id fixed and the credential key in
// a folder of this test's own.
class AccountFixture : public RequestFixture {
protected:
    using Account = Vorbex::Services::MetaGame::Account;
    using Session = Vorbex::Services::MetaGame::Session;
    using SelfUser = Vorbex::Services::MetaGame::SelfUser;
    using User = Vorbex::Services::MetaGame::User;
    using CURRENCY = Vorbex::Services::MetaGame::Shop::CURRENCY;
    using CredentialStorage = Platform::Secure::CredentialStorage;

    static constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        RequestFixture::SetUp();
        ResetAccount();
        keyFolder_ = std::filesystem::temp_directory_path() /
                     ("jewel-account-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(keyFolder_);
        Engine::Settings::Set(CredentialStorage::kKeyFileSetting, (keyFolder_ / "secure.key").string());
        Engine::SystemInfo::SetDeviceUniqueIdentifier(kDeviceId);
    }

    void TearDown() override {
        ResetAccount();
        RequestFixture::TearDown();
        std::filesystem::remove_all(keyFolder_);
    }

    static void ResetAccount() {
        Session::ResetForTests();
        Vorbex::Services::MetaGame::UserDataInfos::UserDataInfos::ResetForTests();
        Vorbex::SDK::ResetForTests();
        Vorbex::Services::Nimbrel::ApplicationController::ResetForTests();
        Platform::Facebook::FacebookSdk::ResetForTests();
        Vorbex::Tools::Facebook::FbWraper::ResetForTests();
        CredentialStorage::ResetForTests();
        Engine::SystemInfo::ResetForTests();
    }

    // A new run on the same device: the cache and the account services start empty; the store is kept.
    void Restart() {
        CacheFixture::Restart();
        Session::ResetForTests();
        Vorbex::Services::MetaGame::UserDataInfos::UserDataInfos::ResetForTests();
    }

    // An open session, as a backend log-in would leave it (not saved).
    static void OpenSession(const std::string& id, const std::string& token = "tok") {
        Session::Instance()->Id = id;
        Session::Instance()->Token = token;
    }

    static std::string StoredSession() { return Stored("UserSession"); }

    std::filesystem::path keyFolder_;
};

} // namespace BackendTests
