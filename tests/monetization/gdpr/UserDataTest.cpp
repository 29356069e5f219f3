/*
 * Checks the rules for the set of consent answers by itself, with the region supplied through the
 * plug-in setting. Reading depends on the region: outside Europe an answer reads as ACCEPTED
 * whatever is stored, while the stored entries remain as they were. Writing keeps unknown keys and
 * reports whether anything changed.
 */
#include "monetization/gdpr/UserData.h"

#include "tests/monetization/gdpr/GDPRFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace MonetizationTests {
namespace {

using Vorbex::Libs::JSON::JSON;
using Vorbex::Services::ExternalServices::GDPR::UserData;

using UserDataTest = GDPRFixture;

TEST_F(UserDataTest, ReadsEveryKeyAndWritesEveryEntryAsANumber) {
    // The unknown key and its value 7, which matches no consent state, go through reading and
    // writing unchanged. A null source gives an empty set, as does the default constructor.
    const UserData data(JSON::Parse(R"({"ADS": 1, "ANALYTICS": 2, "FUTURE_QUESTION": 7})"));
    EXPECT_EQ(data.ToJSON()->ToString(), R"({"ADS":1,"ANALYTICS":2,"FUTURE_QUESTION":7})");
    EXPECT_TRUE(UserData(nullptr).Consents().empty());
    EXPECT_TRUE(UserData().Consents().empty());
}

// What the stored answers read as, in and outside Europe.
TEST_F(UserDataTest, StoredAnswersInAndOutsideEurope) {
    struct Case {
        const char* stored;
        bool inEurope;
        CONSENT_TYPE ads;
        bool needed;
        bool notAllAccepted;
    };
    // An empty set in Europe is needed, yet it is not "not all accepted", because there is no
    // entry to object to. One denial swaps the two flags. With analytics alone stored, ads read as
    // UNKNOWN but the question no longer counts as needed.
    const Case cases[] = {
        {"{}", true, CONSENT_TYPE::UNKNOWN, true, false},
        {"{}", false, CONSENT_TYPE::ACCEPTED, false, false},
        {R"({"ADS": 1, "ANALYTICS": 1})", true, CONSENT_TYPE::ACCEPTED, false, false},
        {R"({"ADS": 2, "ANALYTICS": 1})", true, CONSENT_TYPE::DENIED, false, true},
        {R"({"ADS": 2, "ANALYTICS": 1})", false, CONSENT_TYPE::ACCEPTED, false, false},
        {R"({"ANALYTICS": 1})", true, CONSENT_TYPE::UNKNOWN, false, false},
        // A key of no known target still counts unless it is an acceptance.
        {R"({"ADS": 1, "OTHER": 0})", true, CONSENT_TYPE::ACCEPTED, false, true},
        {R"({"ADS": 1, "OTHER": 1})", true, CONSENT_TYPE::ACCEPTED, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.inEurope ? " in Europe" : " outside Europe"));
        InEurope(c.inEurope);
        const UserData data(JSON::Parse(c.stored));
        EXPECT_EQ(data.GetConsent("ADS"), c.ads);
        EXPECT_EQ(data.IsGDPRNeeded(), c.needed);
        EXPECT_EQ(data.NotAllAccepted(), c.notAllAccepted);
    }
}

TEST_F(UserDataTest, SetConsentStoresOnlyARealChange) {
    InEurope(true);
    UserData data;
    // An absent key already reads as UNKNOWN, so setting that value changes nothing and creates no
    // entry. The calls below go from absent to DENIED to ACCEPTED; the repeat and the return to
    // UNKNOWN are refused, which leaves 1.
    EXPECT_FALSE(data.SetConsent("ADS", CONSENT_TYPE::UNKNOWN));
    EXPECT_TRUE(data.Consents().empty());
    EXPECT_TRUE(data.SetConsent("ADS", CONSENT_TYPE::DENIED));
    EXPECT_FALSE(data.SetConsent("ADS", CONSENT_TYPE::DENIED));
    EXPECT_TRUE(data.SetConsent("ADS", CONSENT_TYPE::ACCEPTED));
    EXPECT_FALSE(data.SetConsent("ADS", CONSENT_TYPE::UNKNOWN));
    EXPECT_EQ(data.ToJSON()->ToString(), R"({"ADS":1})");
}

// Nothing about where the player is is kept: every read asks the plug-in again.
TEST_F(UserDataTest, EveryReadAsksThePlugInAgain) {
    InEurope(true);
    const UserData data(JSON::Parse(R"({"ADS": 2})"));
    // The count is taken after construction, so the three reads below account for exactly three
    // more questions. A fourth comes from the new, empty set.
    const std::size_t before = PluginAsks();
    data.GetConsent("ADS");
    data.GetConsent("ADS");
    data.NotAllAccepted();
    EXPECT_EQ(PluginAsks(), before + 3);
    EXPECT_EQ(UserData().IsGDPRNeeded(), true);
    EXPECT_EQ(PluginAsks(), before + 4);
    // The same object, still holding the denial, now answers ACCEPTED, which a remembered region
    // would prevent.
    InEurope(false);
    EXPECT_EQ(data.GetConsent("ADS"), CONSENT_TYPE::ACCEPTED);
}

} // namespace
} // namespace MonetizationTests
