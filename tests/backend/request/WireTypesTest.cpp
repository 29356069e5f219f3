/*
 * Parses literal JSON into the reply, error, login and request types and compares fields, JSON
 * text and display text exactly, so member order counts as behaviour. Entries of an "errors" list
 * become VorbexError values inside an APIResponse, and a LoginResponse is built from an
 * APIResponse whose data object it shares. Requests go the other way: they are written to JSON and
 * read back through Init(). The tests need no fixture; the static shared replies are the one state
 * that outlives a test, so they must stay unmodified.
 */
#include "backend/request/APIRequest.h"
#include "backend/request/APIResponse.h"
#include "backend/request/ERROR_STATUS.h"
#include "backend/request/LoginResponse.h"
#include "backend/request/VorbexError.h"

#include "foundation/json/JSON.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Libs::JSON::JSONObject;
using namespace Vorbex::Services::DevTools::Request;

// The parse result is dereferenced without a check, so the text has to be well-formed JSON with an
// object at the top.
std::shared_ptr<JSONObject> Object(const std::string& text) { return JSON::Parse(text)->AsObject(); }

TEST(ErrorStatusTest, NamesFollowTheTableAndUnknownCodesStayNumbers) {
    EXPECT_EQ(ErrorStatusName(ERROR_STATUS::UNKNOWN_ERROR), "UNKNOWN_ERROR");
    EXPECT_EQ(ErrorStatusName(static_cast<ERROR_STATUS>(607)), "NOT_LOGGED_IN");
    EXPECT_EQ(ErrorStatusName(static_cast<ERROR_STATUS>(711)), "NOT_ENOUGH_X");
    EXPECT_EQ(ErrorStatusName(static_cast<ERROR_STATUS>(713)), "CRYPTO_FAILED");
    // 712 sits between the named codes 711 and 713, so a range check cannot stand in for the table
    // lookup. The name is then nullopt, while ErrorStatusText() falls back to the decimal number.
    EXPECT_FALSE(ErrorStatusName(static_cast<ERROR_STATUS>(712)).has_value());
    EXPECT_EQ(ErrorStatusText(static_cast<ERROR_STATUS>(712)), "712");
    EXPECT_EQ(ErrorStatusText(ERROR_STATUS::YOU_ARE_BANNED), "YOU_ARE_BANNED");
}

TEST(VorbexErrorTest, ReadsCodeAndMessageFromAnEntry) {
    struct Case {
        const char* entry;
        int code;
        const char* message;
    };
    // A code without a name, such as 4242, is kept as its number, and an entry with neither member
    // gives code 0 and an empty message instead of throwing.
    const Case cases[] = {
        {R"({"code": 601, "message": "Wrong token"})", 601, "Wrong token"},
        {R"({"code": 4242, "message": "odd"})", 4242, "odd"},
        {R"({})", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        VorbexError error(Object(c.entry));
        EXPECT_EQ(static_cast<int>(error.Code), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
    VorbexError direct(607, "You are not logged in.");
    EXPECT_EQ(direct.Code, ERROR_STATUS::NOT_LOGGED_IN);
}

TEST(APIResponseTest, ASuccessWithoutDataReadsAsAnEmptyObjectAndNoErrors) {
    APIResponse response(Object(R"({"status": 1})"));
    EXPECT_TRUE(response.IsSuccess());
    // Absent data becomes an empty object, so callers can read from it at once. The assertion
    // stops the test here because the next line dereferences the pointer.
    ASSERT_NE(response.Data, nullptr);
    EXPECT_EQ(response.Data->Count(), 0);
    EXPECT_TRUE(response.Errors.empty());
}

TEST(APIResponseTest, ReadsStatusDataAndErrorsInOrder) {
    APIResponse failed(Object(
        R"({"status": 0, "data": "not an object", "errors": [{"code": 601, "message": "a"}, {"code": 702}]})"));
    EXPECT_FALSE(failed.IsSuccess());
    // Data of the wrong kind gives a null pointer, unlike missing data, so a reader of Data has to
    // allow for both.
    EXPECT_EQ(failed.Data, nullptr);
    ASSERT_EQ(failed.Errors.size(), 2u);
    EXPECT_EQ(failed.Errors[0].Code, ERROR_STATUS::WRONG_TOKEN);
    EXPECT_STREQ(failed.Errors[0].what(), "a");
    EXPECT_EQ(failed.Errors[1].Code, ERROR_STATUS::ALREADY_OPERATED);

    // An "errors" member that is no list counts as no errors at all; only a bad element inside a
    // real list makes the constructor throw, as the next test shows.
    APIResponse notAList(Object(R"({"status": 0, "errors": "none"})"));
    EXPECT_TRUE(notAList.Errors.empty());
    APIResponse noStatus(Object(R"({"data": {"x": 1}})"));
    // A missing status reads as 0, the same value as a failed reply, though the data is still
    // read.
    EXPECT_EQ(noStatus.Status, 0);
    EXPECT_EQ(noStatus.Data->Get("x")->AsInt(), 1);
}

TEST(APIResponseTest, AnErrorEntryThatIsNotAnObjectMakesTheReplyUnreadable) {
    // The first reply has status 1, which shows that a bad error entry is fatal even when the
    // reply claims success.
    for (const char* reply : {R"({"status": 1, "errors": ["oops"]})", R"({"status": 0, "errors": [3]})"}) {
        SCOPED_TRACE(reply);
        try {
            APIResponse response(Object(reply));
            // Reached only when the constructor did not throw. It records a failure without
            // leaving the loop, so the second reply is still tried.
            ADD_FAILURE() << "read an unreadable reply";
        } catch (const VorbexError& error) {
            EXPECT_EQ(error.Code, ERROR_STATUS::UNKNOWN_ERROR);
        }
    }
}

TEST(APIResponseTest, WritesDataStatusErrorsInThisOrder) {
    // The input has its members in another order, also inside the error entry, so the expected
    // order can only come from the writer.
    APIResponse response(Object(R"({"errors": [{"message": "m", "code": 607}], "status": 0, "data": {"k": "v"}})"));
    EXPECT_EQ(response.ToJSON()->ToString(),
              R"({"data":{"k":"v"},"status":0,"errors":[{"code":607,"message":"m"}]})");
}

TEST(APIResponseTest, TextFormNamesStatusAndCodes) {
    // Covers the fallbacks of the text form: absent data prints as {}, code 999 has no name and
    // prints as a number, and a missing message leaves its label with nothing after it.
    APIResponse failed(Object(R"({"status": 0, "errors": [{"code": 607, "message": "out"}, {"code": 999}]})"));
    EXPECT_EQ(failed.ToString(),
              "Status : ERROR\nData : {}\nErrors : [\tCode : NOT_LOGGED_IN\n\tMessage : out\n"
              "\tCode : 999\n\tMessage : \n]");
    // A status that is neither 0 nor 1 prints as its number. Null data and an empty error list
    // drop their lines entirely.
    APIResponse other(Object(R"({"status": 5, "data": "x"})"));
    EXPECT_EQ(other.ToString(), "Status : 5\n");
}

TEST(APIResponseTest, TheTextFormLeavesOutTokensAndPasswordsAtAnyDepth) {
    // The raw literal runs across the line break, so the newline and indentation belong to the
    // JSON text, where they are plain white space between a key and its value. The member "tokens"
    // is there to show that key names are matched whole: it survives while "token" is removed.
    APIResponse login(Object(R"({"status": 1, "data": {"id": "p1", "token": "t-secret", "user": {"password":
        "p-secret", "name": "Ana"}, "members": [{"token": "t2-secret", "tokens": 2}]}})"));
    EXPECT_EQ(login.ToString(),
              "Status : SUCCESS\nData : {\"id\":\"p1\",\"user\":{\"name\":\"Ana\"},\"members\":[{\"tokens\":2}]}\n");
    // The envelope itself keeps them.
    EXPECT_EQ(login.Data->Get("token")->Value(), "t-secret");
    EXPECT_EQ(login.Data->Get("user")->Get("password")->Value(), "p-secret");
}

TEST(APIResponseTest, SharedRepliesAndTheDefaultEnvelope) {
    EXPECT_TRUE(APIResponse::SuccessResponse()->IsSuccess());
    EXPECT_FALSE(APIResponse::FailResponse()->IsSuccess());
    APIResponse fresh;
    EXPECT_TRUE(fresh.IsSuccess());
    ASSERT_NE(fresh.Data, nullptr);
    // Filling a new envelope must not leak into the shared one, nor into the next new envelope.
    fresh.Data->Set("leak", 1);
    EXPECT_FALSE(APIResponse::SuccessResponse()->Data->Has("leak"));
    EXPECT_FALSE(APIResponse().Data->Has("leak"));
}

TEST(LoginResponseTest, ReadsTheAccountFlagsAndSharesTheDataObject) {
    APIResponse reply(Object(R"({"status": 1, "data": {"new_user": true, "mergeFrom": "u-7"}})"));
    LoginResponse login(reply);
    EXPECT_TRUE(login.IsSuccess());
    EXPECT_TRUE(login.IsNewUser);
    EXPECT_EQ(login.MergeFrom, "u-7");
    // Compares the two shared pointers, not their contents: a write through one reply is visible
    // through the other.
    EXPECT_EQ(login.Data, reply.Data);

    APIResponse plain(Object(R"({"status": 1, "data": {}})"));
    LoginResponse quiet(plain);
    EXPECT_FALSE(quiet.IsNewUser);
    // An absent "mergeFrom" is nullopt, which keeps it distinct from an empty id.
    EXPECT_FALSE(quiet.MergeFrom.has_value());
    EXPECT_EQ(plain.Data->Count(), 0); // reading stored nothing into the shared data
}

TEST(LoginResponseTest, SharedLoginReplies) {
    EXPECT_TRUE(LoginResponse::ValidResponse()->IsSuccess());
    EXPECT_FALSE(LoginResponse::InvalidResponse()->IsSuccess());
    // Both static replies hold the same data object, so changing it through either one would
    // affect the other.
    EXPECT_EQ(LoginResponse::ValidResponse()->Data, APIResponse::SuccessResponse()->Data);
}

TEST(APIRequestTest, AdministratorRoutesContainAdminOrMaster) {
    struct Case {
        const char* route;
        bool admin;
    };
    // The words are looked for anywhere in the route and with case respected: "master" counts as
    // the second segment, while "/Admin/" does not count.
    const Case cases[] = {{"/admin/application/get", true},
                          {"/member/master/list", true},
                          {"/user/get/profile", false},
                          {"/Admin/application/get", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(APIRequest(c.route, nullptr, true).UseAdmin(), c.admin) << c.route;
    }
}

TEST(APIRequestTest, StoresRouteParametersAndSlugFlagInOrderAndReadsThemBack) {
    APIRequest request("/custom_user_data/send", Object(R"({"key": "v"})"), true);
    const std::string stored = request.ToJSON()->ToString();
    EXPECT_EQ(stored, R"({"route":"/custom_user_data/send","parameters":{"key":"v"},"useAppSlug":true})");

    // A default-built request is filled by Init() from the text stored above, which proves that
    // the writer and the reader agree on the member names.
    APIRequest back;
    back.Init(Object(stored));
    EXPECT_EQ(back.Route, "/custom_user_data/send");
    EXPECT_EQ(back.Parameters->Get("key")->Value(), "v");
    EXPECT_TRUE(back.UseAppSlug);

    APIRequest untouched("/r", nullptr, true);
    // Init() with null keeps the fields as they were, rather than clearing them.
    untouched.Init(nullptr);
    EXPECT_EQ(untouched.Route, "/r");
    EXPECT_TRUE(untouched.UseAppSlug);
}

} // namespace
