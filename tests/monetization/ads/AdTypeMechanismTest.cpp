/*
 * Checks the loading and showing of ads with a scripted provider, running the same tests for
 * several ad types. A test asks the mechanism for a load or a display, plays the adapter's answer
 * by raising the loaded or closed event, and moves time by hand. It then checks the promise, the
 * provider's call counts and the analytics reports. Reports() hands over what has arrived since
 * its previous call, so the order of those calls decides which reports an expectation sees. An
 * empty string raised on an event means success, and other text is the error.
 */
#include "tests/monetization/ads/AdsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MonetizationTests::ScriptedAdsProvider;
using AD_TYPE = Vorbex::Services::Monetization::AdType::AD_TYPE;

// The gaps between consecutive calls, so a frame of scheduling slack does not add up.
std::vector<float> Gaps(const std::vector<float>& times) {
    // Gives one value fewer than it gets: 0, 0.5 and 1.5 become 0.5 and 1.0. An empty list or a
    // single time gives no gaps.
    std::vector<float> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

class AdTypeMechanismTest : public MonetizationTests::AdsFixture, public ::testing::WithParamInterface<AD_TYPE> {
protected:
    AD_TYPE type() const { return GetParam(); }
    // Adds the ad type to the report name, so one expectation serves each type the suite runs
    // with.
    std::string Key(const std::string& base) const { return base + " " + Lower(type()); }
};

// Loads behave alike for every type.
class AdLoadTest : public AdTypeMechanismTest {};

TEST_P(AdLoadTest, LoadTableReportsEachStepWithItsResponseTime) {
    Build(type());
    EXPECT_FALSE(mechanism->IsAdReady());

    // idle -> loading
    auto first = mechanism->LoadAd();
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    // loading: the same load is returned, nothing new is asked
    Advance(0.5);
    // Compares the promises themselves: a caller arriving during a load shares the promise of the
    // first caller.
    EXPECT_TRUE(mechanism->LoadAd() == first);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    Advance(0.75);
    // loading -> retrying: the load answers false at once
    LoadedOf(type()).Raise("no fill");
    ASSERT_FALSE(first.IsPending());
    EXPECT_FALSE(first.Value());
    EXPECT_FALSE(mechanism->IsAdReady());
    // The response time runs from LoadAd to the answer: 0.5 s + 0.75 s = 1250 ms.
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=1250"));

    // retrying -> loading: LoadAd starts anew (the waiting retry is dropped)
    auto second = mechanism->LoadAd();
    EXPECT_TRUE(second.IsPending());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    // Longer than the 0.5 s of a first retry. Had the old retry stayed alive, it would ask the
    // provider during this wait and the count below would be 3.
    Advance(1.5);
    // loading -> ready
    LoadedOf(type()).Raise("");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_TRUE(second.Value());
    EXPECT_TRUE(mechanism->IsAdReady());
    // ready: answered at once, nothing asked
    auto third = mechanism->LoadAd();
    ASSERT_TRUE(third.IsResolved());
    EXPECT_TRUE(third.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("success load") + " response time=1500"));

    // The dropped retry never comes, and a later failed answer while ready goes back to retrying.
    Advance(5);
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    LoadedOf(type()).Raise("expired");
    EXPECT_FALSE(mechanism->IsAdReady());
    // The time still counts from the last load, not from the moment the ad became ready: 1500 +
    // 5000 ms, and 250 ms more that pass while Reports() collects the earlier reports.
    EXPECT_THAT(Reports(), ElementsAre(Key("failed load") + " error=expired response time=6750"));
    EXPECT_FALSE(log->Contains("No timeout sequence"));
}

TEST_P(AdLoadTest, FiveFailuresGiveOneFailedLoadAndFourRetriesThenNothingUntilLoadAd) {
    Build(type());
    // Makes the provider answer inside the load call itself, so the failure takes no time and the
    // gaps below are the retry delays alone.
    provider->answerLoadsWith = "no fill";
    auto load = mechanism->LoadAd();
    ASSERT_TRUE(load.IsResolved());
    EXPECT_FALSE(load.Value());
    Advance(20);
    // The delay doubles after each failed retry. Five calls leave four gaps, 0.5 + 1 + 2 + 4 = 7.5
    // s in total, so 20 s is long enough to show that no sixth call follows.
    EXPECT_THAT(Gaps(provider->Times(LoadCall(type()))), ElementsAre(::testing::FloatNear(0.5f, 0.07f),
                                                                      ::testing::FloatNear(1.0f, 0.07f),
                                                                      ::testing::FloatNear(2.0f, 0.07f),
                                                                      ::testing::FloatNear(4.0f, 0.07f)));
    // The failure is reported for the first attempt. Failed retries show up just as the next
    // "retry load", and giving up adds no report of its own.
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=0",
                                       Key("retry load") + " index=1", Key("retry load") + " index=2",
                                       Key("retry load") + " index=3", Key("retry load") + " index=4"));
    EXPECT_FALSE(mechanism->IsAdReady());

    // Only LoadAd tries again, with a fresh count.
    mechanism->LoadAd();
    Advance(20);
    // Five more calls, and six more reports below, show that an explicit LoadAd starts the whole
    // sequence again.
    EXPECT_EQ(provider->Count(LoadCall(type())), 10);
    EXPECT_EQ(Reports().size(), 6u);
}

TEST_P(AdLoadTest, RetrySuccessIsSilentAndTheCountSurvivesIt) {
    Build(type());
    mechanism->LoadAd();
    LoadedOf(type()).Raise("no fill");
    // Passes the first retry at 0.5 s but stops before a second one could be due.
    Advance(0.75);
    ASSERT_EQ(provider->Count(LoadCall(type())), 2);
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(mechanism->IsAdReady());
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=0",
                                       Key("retry load") + " index=1"));

    // The success reset the delay (0.5 s again) but not the count: the next retry is the second, and after three
    // more failures (five in all) the mechanism gives up.
    provider->answerLoadsWith = "no fill";
    // Call times 0 and 1 are the first load and retry 1, so times[2] is the retry caused by this
    // event. Two earlier calls and retries 2, 3 and 4 make the five calls expected below.
    LoadedOf(type()).Raise("expired");
    const float failedAt = Now();
    Advance(20);
    const auto times = provider->Times(LoadCall(type()));
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NEAR(times[2] - failedAt, 0.5f, 0.07f);
    EXPECT_THAT(Reports(), ElementsAre(Key("retry load") + " index=2", Key("retry load") + " index=3",
                                       Key("retry load") + " index=4"));
}

TEST_P(AdLoadTest, RetriesPauseWhileTimeStandsStillAndTheTimeOutDoesNot) {
    Build(type());
    mechanism->LoadAd();
    // Stopping scaled time does not stop the response clock: the 10 s before the answer are
    // reported as 10000 ms. The retry delay does follow scaled time, so 25 s more bring no second
    // call.
    Engine::Time::SetTimeScale(0.0f);
    Advance(10);
    LoadedOf(type()).Raise("no fill");
    Advance(25);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("failed load") + " error=no fill response time=10000"));
    Engine::Time::SetTimeScale(1.0f);
    // With time running again, the 0.5 s delay has passed within this 0.75 s.
    Advance(0.75);
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
}

TEST_P(AdLoadTest, AnAdapterThatNeverAnswersIsReportedOnceAndKeepsItsLoadPending) {
    Build(type());
    auto load = mechanism->LoadAd();
    Advance(29.75);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load")));
    // The time-out is reported once and changes nothing else: the promise stays pending, and a new
    // LoadAd joins it without asking the provider again.
    Advance(60);
    EXPECT_THAT(Reports(), ElementsAre(Key("timeout load")));
    EXPECT_TRUE(load.IsPending());
    EXPECT_TRUE(mechanism->LoadAd() == load);
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    // It still settles when the adapter answers at last.
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(load.IsResolved());
    // Counts from LoadAd through the time-out: 29750 + 60000 ms, plus 250 ms for each of the two
    // Reports() calls before it.
    EXPECT_THAT(Reports(), ElementsAre(Key("success load") + " response time=90250"));
}

TEST_P(AdLoadTest, AnAnswerInsideTheLoadCallIsTimedAndEndsTheTimeOut) {
    Build(type());
    // Moves the clock off its start. If the start of the load were noted after the provider call,
    // the answer inside that call would be timed from an older value and not give 0.
    Advance(3);
    provider->answerLoadsWith = "";
    auto load = mechanism->LoadAd();
    ASSERT_TRUE(load.IsResolved());
    EXPECT_TRUE(load.Value());
    // Goes well past the time-out, so one left running by the immediate answer would show up in
    // the reports.
    Advance(40);
    EXPECT_THAT(Reports(), ElementsAre(Key("start load"), Key("success load") + " response time=0"));
    EXPECT_FALSE(log->Contains("No timeout sequence"));
}

TEST_P(AdLoadTest, AnAnswerWithoutAnyLoadWarns) {
    Build(type());
    // An answer nobody asked for is still accepted: it logs a warning, and the ad counts as ready.
    LoadedOf(type()).Raise("");
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "AdsManager : No timeout sequence found, this shouldn't happen."));
    EXPECT_TRUE(mechanism->IsAdReady());
}

// The lambda turns the ad type into the test name's suffix. The framework requires these suffixes
// to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Types, AdLoadTest, ::testing::Values(AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL, AD_TYPE::BANNER),
                         [](const auto& info) { return MonetizationTests::AdsFixture::Lower(info.param); });

// The display side of the rewarded ad and the interstitial.
class AdDisplayTest : public AdTypeMechanismTest {
protected:
    // Builds the mechanism here, so display tests start with an idle one. The load tests call
    // Build themselves.
    void SetUp() override {
        AdTypeMechanismTest::SetUp();
        Build(type());
    }
    // Leaves one load call on the provider's count, which is why a test that also closes the ad
    // expects 2. The last line throws away the load's reports, so tests see those of the display
    // alone.
    void MakeReady() {
        mechanism->LoadAd();
        LoadedOf(type()).Raise("");
        Reports();
    }
    // The interstitial counts a clean close as a successful display; the rewarded ad's success comes with its
    // reward, above the mechanisms.
    std::vector<std::string> CleanCloseReports(const std::string& location) const {
        // After a clean close, the next load is reported before the interstitial's success.
        if (type() == AD_TYPE::REWARDED) return {Key("start load")};
        return {Key("start load"), Key("success display") + " location=" + location};
    }
    // Takes the first list by value and extends that copy. The tail differs by ad type, so whole
    // vectors are compared instead of a fixed matcher list.
    static std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_P(AdDisplayTest, ReadyAdShowsAndAnswersTrueAfterACleanCloseThenTheNextLoadStarts) {
    MakeReady();
    auto answer = mechanism->DisplayAd("shop");
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    // An ad is used up as soon as its display starts, not when it closes.
    EXPECT_FALSE(mechanism->IsAdReady());
    EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=shop", Key("start display") + " location=shop"));
    EXPECT_TRUE(answer.IsPending());

    ClosedOf(type()).Raise("");
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_TRUE(answer.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    EXPECT_EQ(Reports(), CleanCloseReports("shop"));
}

TEST_P(AdDisplayTest, NotReadyWithoutALoadingScreenAnswersFalseAtOnceWithANoFill) {
    struct Case {
        const char* name;
        bool registerTemplate;
        bool nameTemplate;
        bool loadingScreen;
    };
    // The screen needs all three conditions: a registered template, its name in the settings and a
    // caller that asks for it. Each row leaves out one of them.
    for (const Case& c : {Case{"no template named", true, false, true}, Case{"named but not registered", false, true, true},
                          Case{"screen not asked", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Restarts the fixture for each row, because the provider's counts and the settings would
        // otherwise carry over. The settings have to be filled after SetUp, which resets them.
        TearDown();
        SetUp();
        if (c.registerTemplate) Engine::Templates::Register(kLoadingScreen, [](Engine::GameObject&) {});
        if (c.nameTemplate) {
            Vorbex::Services::Monetization::MonetizationConfig::Instance()->Ads()->loadingScreenPrefab = kLoadingScreen;
        }
        auto answer = mechanism->DisplayAd("menu", c.loadingScreen);
        ASSERT_TRUE(answer.IsResolved());
        EXPECT_FALSE(answer.Value());
        EXPECT_FALSE(LoadingScreenShown());
        // The request fails at once but still starts a load, so a later request may find an ad
        // ready.
        EXPECT_EQ(provider->Count(LoadCall(type())), 1);
        EXPECT_EQ(provider->Count(DisplayCall(type())), 0);
        EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=menu", Key("start load"),
                                           Key("no fill") + " location=menu"));
    }
}

TEST_P(AdDisplayTest, LoadArrivingBehindTheLoadingScreenStartsTheDisplay) {
    UseLoadingScreen();
    auto answer = mechanism->DisplayAd("level");
    EXPECT_TRUE(LoadingScreenShown());
    Advance(1);
    EXPECT_TRUE(LoadingScreenShown());
    LoadedOf(type()).Raise("");
    // The display starts inside the loaded event, while the loading screen takes one more tick to
    // go away.
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    Tick();
    EXPECT_FALSE(LoadingScreenShown());
    // "start display" comes before "success load" because the waiting display reacts to the load
    // before its success is reported.
    EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=level", Key("start load"),
                                       Key("start display") + " location=level",
                                       Key("success load") + " response time=1000"));
    // The 2-second wait was stopped: no give-up later.
    Advance(3);
    EXPECT_THAT(Reports(), IsEmpty());
    EXPECT_FALSE(log->Contains("Sequence is not Running"));
    ClosedOf(type()).Raise("");
    EXPECT_TRUE(answer.IsResolved() && answer.Value());
}

TEST_P(AdDisplayTest, LoadStillPendingAtTwoSecondsGivesUpEachTime) {
    UseLoadingScreen();
    auto answer = mechanism->DisplayAd("level");
    // Stops just short of the 2-second limit. The next step brings the total to 1.9375 + 0.125 =
    // 2.0625 s, just past it.
    Advance(1.9375);
    EXPECT_TRUE(answer.IsPending());
    EXPECT_TRUE(LoadingScreenShown());
    Advance(0.125);
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_FALSE(answer.Value());
    EXPECT_FALSE(LoadingScreenShown());
    EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=level", Key("start load"),
                                       Key("no fill") + " location=level"));

    // The adapter never answers: a new request waits on the same load and gives up again.
    auto again = mechanism->DisplayAd("again");
    // The second request gets a full 2 s of its own. It joins the load still pending, so there is
    // no new provider call and no second "start load".
    Advance(2.0625);
    ASSERT_TRUE(again.IsResolved());
    EXPECT_FALSE(again.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 1);
    EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=again", Key("no fill") + " location=again"));
}

TEST_P(AdDisplayTest, FailedLoadDropsTheScreenAndARetryReadyBeforeTwoSecondsIsShown) {
    UseLoadingScreen();
    auto answer = mechanism->DisplayAd("level");
    Advance(0.25);
    LoadedOf(type()).Raise("no fill");
    Tick();
    EXPECT_FALSE(LoadingScreenShown());
    // The failed load removes the screen but does not settle the request, which waits out its 2 s
    // in case a retry brings an ad.
    EXPECT_TRUE(answer.IsPending());
    Advance(0.5);
    ASSERT_EQ(provider->Count(LoadCall(type())), 2);
    LoadedOf(type()).Raise("");
    // The load this request waited on has already answered false, so the retry's success does not
    // start the display. The check at the end of the wait does: 0.25 + 0.5 + 1.25 s and the one
    // tick reach the 2 s.
    EXPECT_EQ(provider->Count(DisplayCall(type())), 0);
    Advance(1.25);
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    ClosedOf(type()).Raise("");
    EXPECT_TRUE(answer.IsResolved() && answer.Value());
    EXPECT_EQ(Reports(), Concat({Key("button clicked") + " location=level", Key("start load"),
                                 Key("failed load") + " error=no fill response time=250", Key("retry load") + " index=1",
                                 Key("start display") + " location=level"},
                                CleanCloseReports("level")));
}

TEST_P(AdDisplayTest, SecondRequestWhileShowingSharesTheOneDisplay) {
    MakeReady();
    auto first = mechanism->DisplayAd("a");
    // Reports its own button click but no new display start. It shares the close event with the
    // first request, and the later success carries the first location, "a".
    auto second = mechanism->DisplayAd("b");
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    ClosedOf(type()).Raise("");
    ASSERT_TRUE(first.IsResolved() && second.IsResolved());
    EXPECT_TRUE(first.Value());
    EXPECT_TRUE(second.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    EXPECT_EQ(Reports(), Concat({Key("button clicked") + " location=a", Key("start display") + " location=a",
                                 Key("button clicked") + " location=b"},
                                CleanCloseReports("a")));
}

TEST_P(AdDisplayTest, ErrorCloseReportsAFailedDisplayAndAnswersFalse) {
    MakeReady();
    auto answer = mechanism->DisplayAd("x");
    ClosedOf(type()).Raise("id => No ready");
    ASSERT_TRUE(answer.IsResolved());
    EXPECT_FALSE(answer.Value());
    EXPECT_EQ(provider->Count(LoadCall(type())), 2);
    // Here the failed display is reported before the next load, the reverse of a clean close. The
    // error text is passed on unchanged, and both ad types report it.
    EXPECT_THAT(Reports(), ElementsAre(Key("button clicked") + " location=x", Key("start display") + " location=x",
                                       Key("failed display") + " location=x error=id => No ready", Key("start load")));
}

TEST_P(AdDisplayTest, LoadArrivingAfterTheGiveUpStillShowsTheAdUnanswered) {
    UseLoadingScreen();
    auto answer = mechanism->DisplayAd("late");
    Advance(2.0625);
    ASSERT_TRUE(answer.IsResolved());
    Advance(1);
    LoadedOf(type()).Raise("");
    // The request has already been answered false, yet its reaction to the load is still attached
    // and shows the ad. The warning comes from stopping a wait that has already ended.
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    EXPECT_TRUE(log->HasLine(Engine::LogType::Warning, "Sequence is not Running"));
    ClosedOf(type()).Raise("");
    // A settled promise keeps its value, so the clean close does not turn the answer into true.
    EXPECT_FALSE(answer.Value());
}

TEST_P(AdDisplayTest, RequestsWaitingOnOneLoadShowItOnce) {
    UseLoadingScreen();
    auto first = mechanism->DisplayAd("first");
    Advance(2.0625);
    ASSERT_TRUE(first.IsResolved());
    // Both requests now react to the same pending load, the first although it has given up. The
    // load has to lead to one display, answered to the second request.
    auto second = mechanism->DisplayAd("second");
    Advance(1);
    LoadedOf(type()).Raise("");
    EXPECT_EQ(provider->Count(DisplayCall(type())), 1);
    ClosedOf(type()).Raise("");
    ASSERT_TRUE(second.IsResolved());
    EXPECT_TRUE(second.Value());
    EXPECT_FALSE(first.Value());
    // Looks in the log for a second display attempt that ended in an error.
    EXPECT_FALSE(log->Contains("failed display"));
}

// The banner is left out here and takes part in the load tests alone.
INSTANTIATE_TEST_SUITE_P(Types, AdDisplayTest, ::testing::Values(AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL),
                         [](const auto& info) { return MonetizationTests::AdsFixture::Lower(info.param); });

} // namespace
