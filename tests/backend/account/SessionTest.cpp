/*
 * Checks how a session moves between memory, the "UserSession" cache entry and outgoing requests.
 * Tests fill a session through Init or the shared Instance(), let Init, Save or Close write it,
 * then inspect the stored text or call Restart() so that the next Instance() reads the entry back.
 * The token is the delicate part: it must be stored protected, survive a restart under the same
 * key, and be dropped when it can be neither read nor protected. The last test installs the
 * session into the request layer and looks for its fields in a posted form.
 */
#include "backend/account/Session.h"
#include "backend/account/SessionRequestSource.h"

#include "tests/backend/account/AccountFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace BackendTests {
namespace {

using Vorbex::Services::DevTools::Cache::DataCache;

class SessionTest : public AccountFixture {
protected:
    // Stores the entry "UserSession" as older data would have it, for a new run to read.
    void StoreOldSession(const std::string& json) {
        // Writing through the cache instead of Session::Save keeps the token exactly as the JSON
        // gives it, which is how a plain-text token gets into the store. Restart must follow,
        // since an Instance() that already exists would not show that the entry was read.
        DataCache::CacheJSONObject("UserSession", Object(json));
        Restart();
    }
};

TEST_F(SessionTest, FreshDeviceSessionIsAnonymousAndUnsaved) {
    const auto session = Session::Instance();
    EXPECT_EQ(session, Session::Instance());
    EXPECT_TRUE(session->IsAnonymous);
    EXPECT_EQ(session->DeviceId, kDeviceId);
    EXPECT_EQ(session->Id, std::nullopt);
    EXPECT_EQ(session->Token, std::nullopt);
    EXPECT_FALSE(session->IsOpen());
    EXPECT_FALSE(InStore("UserSession"));

    // Closing a session that was not open still saves it, so the store goes from no entry to one.
    // Unset fields are left out of the text instead of being written as null.
    session->Close();
    // The whole text is compared, so key order matters and the date matches only while the
    // fixture's clock stands still.
    EXPECT_EQ(StoredSession(), std::string(R"({"data":[{"deviceId":")") + kDeviceId +
                                   R"(","isAnonymous":true}],"lifetime":-1,"date":1700000000000})");
    EXPECT_EQ(Stored("key_for_keys"), R"(["UserSession"])");
}

TEST_F(SessionTest, ReadingTheSessionObject) {
    struct Case {
        const char* name;
        std::optional<std::string> json; // none: no object
        bool isAnonymous;
        std::string deviceId;
        bool open;
    };
    // No object and an empty object differ: the first gives an anonymous session, the second a
    // session with the flag false. A missing deviceId falls back to the device's own in both.
    // Being open depends on the id, not on the token or the flag.
    const Case cases[] = {
        {"no object", std::nullopt, true, kDeviceId, false},
        {"empty object", "{}", false, kDeviceId, false},
        {"flag given true", R"({"isAnonymous":true})", true, kDeviceId, false},
        {"flag given false", R"({"isAnonymous":false,"deviceId":"old-device"})", false, "old-device", false},
        {"id without token is open", R"({"id":"u1"})", false, kDeviceId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto session = std::make_shared<Session>();
        // Passing true for isReload means the data came from the store, so Init must not write it
        // back; the InStore check after the loop covers all the cases at once.
        session->Init(c.json ? Object(*c.json) : nullptr, true);
        EXPECT_EQ(session->IsAnonymous, c.isAnonymous);
        EXPECT_EQ(session->DeviceId, c.deviceId);
        EXPECT_EQ(session->IsOpen(), c.open);
        EXPECT_EQ(session->Token, std::nullopt);
    }
    EXPECT_FALSE(InStore("UserSession"));

    // Without isReload the session saves itself.
    auto session = std::make_shared<Session>();
    session->Init(Object(R"({"id":"u1","now":"2024-01-01 10:00:00","isAnonymous":false})"));
    EXPECT_TRUE(InStore("UserSession"));
    // The three keys are matched as one run of text, which also proves that no token key is
    // written between id and now when there is no token.
    EXPECT_NE(StoredSession().find(R"("id":"u1","now":"2024-01-01 10:00:00","isAnonymous":false)"),
              std::string::npos);
}

TEST_F(SessionTest, StoredTokenIsNeverPlainText) {
    const std::string token = "9f86d081884c7d659a2feaa0c55ad015";
    auto session = std::make_shared<Session>();
    session->Init(Object(R"({"deviceId":"d1","id":"u1","token":")" + token + R"(","now":"n","isAnonymous":true})"));

    const std::string stored = StoredSession();
    EXPECT_EQ(stored.find(token), std::string::npos) << stored;
    // The cache wraps the record in a "data" array next to its own lifetime and date, so the
    // session is the first element.
    const auto entry = Object(stored)->Get("data")->Get(0)->AsObject();
    // Protection changes only the token's value. Its key stays in its usual place between id and
    // now.
    EXPECT_EQ(entry->Keys(), (std::vector<std::string>{"deviceId", "id", "token", "now", "isAnonymous"}));
    EXPECT_TRUE(CredentialStorage::IsProtected(entry->Get("token")->Value()));
    // The text form names everything but the token.
    EXPECT_EQ(session->ToString(), "Session DeviceId : d1, Id : u1, Now : n, IsAnonymous : True, IsOpen : True");

    // The next run reads the token back.
    Restart();
    EXPECT_EQ(Session::Instance()->Token, token);
    EXPECT_EQ(Session::Instance()->Id, "u1");
    EXPECT_EQ(Session::Instance()->DeviceId, "d1");
    EXPECT_TRUE(Session::Instance()->IsAnonymous);
}

TEST_F(SessionTest, PlainTokenFromOlderDataIsStoredProtectedAtTheNextSave) {
    StoreOldSession(R"({"deviceId":"d1","id":"u1","token":"plain-old-token","isAnonymous":false})");
    // Guards the premise: if the helper had stored the token protected, the later checks would
    // pass without testing anything.
    ASSERT_NE(StoredSession().find("plain-old-token"), std::string::npos);

    const auto session = Session::Instance();
    EXPECT_EQ(session->Token, "plain-old-token");
    // Reading does not write.
    EXPECT_NE(StoredSession().find("plain-old-token"), std::string::npos);
    // An explicit save is what converts the old token. Until then the plain text stays in the
    // store, even after it has been read.
    session->Save();
    EXPECT_EQ(StoredSession().find("plain-old-token"), std::string::npos);

    // A second restart shows that the protected form decodes to the same token, so converting it
    // loses nothing.
    Restart();
    EXPECT_EQ(Session::Instance()->Token, "plain-old-token");
}

TEST_F(SessionTest, ATokenUnderAnotherKeyIsDroppedNotSent) {
    auto session = std::make_shared<Session>();
    session->Init(Object(R"({"id":"u1","token":"tok-1"})"));
    // Init has already saved the token protected with the key from this folder. Removing the file
    // before the restart leaves the next run unable to read that token, while the id, stored
    // unprotected, survives.
    std::filesystem::remove(keyFolder_ / "secure.key");
    Restart();

    EXPECT_EQ(Session::Instance()->Token, std::nullopt);
    EXPECT_EQ(Session::Instance()->Id, "u1");
    EXPECT_TRUE(log->Contains("The stored session token cannot be read"));
    EXPECT_FALSE(log->Contains("tok-1"));
}

TEST_F(SessionTest, ATokenThatCannotBeProtectedIsLeftOut) {
    auto session = std::make_shared<Session>();
    // Loading with isReload set avoids a save here, so no protection is attempted before the
    // unsuitable key file is in place. The token is then set directly on the field.
    session->Init(Object(R"({"id":"u1"})"), true);
    session->Token = "tok-2";
    // A key file anyone may read is refused, so nothing protects the token.
    std::filesystem::create_directories(keyFolder_);
    {
        std::ofstream out(keyFolder_ / "secure.key", std::ios::binary);
        out << std::string(32, 'k');
    }
    // By default permissions() replaces the whole mode, so the file ends up as 0604 whatever the
    // umask was when it was created.
    std::filesystem::permissions(keyFolder_ / "secure.key", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::others_read);
    session->Save();
    EXPECT_EQ(StoredSession().find("tok-2"), std::string::npos);
    // Even the key name must be absent: a token that cannot be protected is omitted, not stored
    // empty or null.
    EXPECT_EQ(StoredSession().find("token"), std::string::npos);
    EXPECT_TRUE(log->Contains("The session token cannot be protected"));
}

TEST_F(SessionTest, CloseForgetsIdAndToken) {
    auto session = Session::Instance();
    session->Init(Object(R"({"id":"u1","token":"t","now":"n","isAnonymous":false})"));
    // Close clears the id and token and saves at once, but keeps deviceId, now and isAnonymous.
    // The flag stays false here, so a closed session does not turn back into an anonymous one.
    session->Close();
    EXPECT_FALSE(session->IsOpen());
    EXPECT_EQ(session->Token, std::nullopt);
    EXPECT_EQ(StoredSession(), std::string(R"({"data":[{"deviceId":")") + kDeviceId +
                                   R"(","now":"n","isAnonymous":false}],"lifetime":-1,"date":1700000000000})");
}

TEST_F(SessionTest, RequestsCarryTheSessionOnceInstalled) {
    Account::Install();
    OpenSession("u1", "tok-9");
    transport.Reply(R"({"status":1,"data":{}})");
    // The caller passes no form, so the deviceId, id and token found below can only have been
    // added from the installed session.
    const auto answer = Request::RequestHandler::Post("/anything", nullptr, false);
    Settle(answer);
    ASSERT_EQ(transport.Sent().size(), 1u);
    EXPECT_EQ(transport.Sent()[0].Field("deviceId"), kDeviceId);
    EXPECT_EQ(transport.Sent()[0].Field("id"), "u1");
    EXPECT_EQ(transport.Sent()[0].Field("token"), "tok-9");

    // The backend refusing the token closes the session.
    Request::RequestServices::SessionSource()->Close();
    // Closing through the request layer's source acts on the same shared session that Instance()
    // returns, and the stored token goes with it.
    EXPECT_FALSE(Session::Instance()->IsOpen());
    EXPECT_EQ(StoredSession().find("tok-9"), std::string::npos);
}

} // namespace
} // namespace BackendTests
