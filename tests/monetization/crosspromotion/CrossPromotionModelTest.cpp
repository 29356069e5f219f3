/*
 * Feeds JSON text to the cross-promotion record types and checks the parsed fields, the JSON they
 * write back and the click URLs they build, with no scene or manager involved. Several tests are
 * tables of cases run in one loop, where SCOPED_TRACE names the row that failed. Tests of the
 * click URL and of the random draw first set process-wide state, such as the device identifier,
 * the selected application or the random seed, because the code under test reads it instead of
 * taking it as an argument.
 */
#include "monetization/crosspromotion/CrossPromotionModel.h"

#include "backend/application/Application.h"
#include "backend/application/ApplicationController.h"
#include "engine/settings/Application.h"
#include "engine/settings/SystemInfo.h"
#include "monetization/crosspromotion/CrossPlaterformLinks.h"
#include "monetization/crosspromotion/CrossPromotionController.h"
#include "monetization/crosspromotion/CrossPromotionCreative.h"
#include "tests/monetization/crosspromotion/CrossPromotionFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using MonetizationTests::CrossPromotionFixture;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPlaterformLinks;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionCreative;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionFormatName;
using ::testing::ElementsAre;

class CrossPromotionModelTest : public CrossPromotionFixture {
protected:
    // Lists the ids in the order the Creatives container iterates, without sorting, so a
    // comparison with ElementsAre checks the order as well as the content.
    static std::vector<std::string> CreativeIds(const CrossPromotionModel& model) {
        std::vector<std::string> ids;
        for (const auto& [id, creative] : model.Creatives) ids.push_back(id);
        return ids;
    }
};

// Pins the enum numbers, the upper-case names, the wire names and the sizes together. Renumbering
// or renaming a format fails here even when the code still agrees with itself.
TEST_F(CrossPromotionModelTest, TheFormatTable) {
    struct Row {
        CROSSPROMOTION_FORMAT format;
        int value;
        const char* name;
        const char* wire;
        bool isVideo;
        float width;
        float height;
    };
    const Row rows[] = {
        {CROSSPROMOTION_FORMAT::POPUP, 0, "POPUP", "popup", false, 900, 1500},
        {CROSSPROMOTION_FORMAT::HUB_FEATURE, 1, "HUB_FEATURE", "hub_feature", false, 720, 400},
        {CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434, 2, "VIDEO_SQUARE_404_434", "video_square_404_434", true, 404, 434},
        {CROSSPROMOTION_FORMAT::VIDEO_INTERSTITIAL_320_570, 3, "VIDEO_INTERSTITIAL_320_570",
         "video_interstitial_320_570", true, 320, 570},
        {CROSSPROMOTION_FORMAT::BANNER_728_90, 4, "BANNER_728_90", "banner_728_90", false, 728, 90},
    };
    const auto& table = CrossPromotionController::crossPromotionAdsFormat();
    // The loop below looks up the formats it knows, so it would not notice an extra table entry.
    // The size check makes a sixth format fail until it gets a row here.
    ASSERT_EQ(table.size(), 5u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.format), row.value);
        EXPECT_EQ(CrossPromotionFormatName(row.format), row.name);
        const auto& entry = table.at(row.format);
        EXPECT_EQ(entry.adsType, row.wire);
        EXPECT_EQ(entry.isVideo, row.isVideo);
        EXPECT_EQ(entry.size.x, row.width);
        EXPECT_EQ(entry.size.y, row.height);
        // The constructor alone must fill both the wire name and the enum, before any record is
        // read.
        const CrossPromotionModel model(row.format);
        EXPECT_EQ(model.AdsFormat, row.wire);
        EXPECT_EQ(model.AdsFormatEnum, row.format);
    }
    // 5 is one past the last format, BANNER_728_90 with 4. An unknown value gives nullopt from
    // WireName, not an exception and not another format's name.
    EXPECT_EQ(CrossPromotionController::WireName(static_cast<CROSSPROMOTION_FORMAT>(5)), std::nullopt);
}

// InitWithCheck fills the model step by step and returns false at the first required part that is
// absent. What was read before that point stays in the model, so a false result does not mean an
// empty model.
TEST_F(CrossPromotionModelTest, ReadingStopsAtTheFirstMissingPartAndLeavesTheLaterFieldsUnset) {
    // A bare key and value without outer braces, so that the rows can splice it between other
    // keys. It has no impression links, which lets the rows that use it show that
    // ImpressionTrackingLinks is still created.
    const std::string links = R"("cross_promotion_config": {"links": {"web": "https://click.test/w"}})";
    // One record and the state it must leave behind: expected is the return value of
    // InitWithCheck, and the flags after it say which fields must be set afterwards.
    struct Case {
        const char* what;
        std::optional<std::string> json; // none: no record
        // False builds the model with the default constructor, so it has no format to look for
        // among the media.
        bool withFormat;
        bool expected;
        bool name, iconUrl, weight, organization, links, config;
    };
    // The rows go roughly from the earliest stop to the full record. In "no icon" the record has a
    // weight of 4, yet the weight must stay unset, which shows that it is read after the icon. "no
    // platform link" and "no format" return false although both link objects are already set.
    // Media are optional: with none for the model's format, or with an empty entry, the result is
    // true but there is no FormatConfig.
    const Case cases[] = {
        {"no record", std::nullopt, true, false, false, false, false, false, false, false},
        {"no icon", R"({"name": "A", "slug": "a", "weight": 4, )" + links + "}", true, false, true, false, false,
         false, false, false},
        {"no config", R"({"name": "A", "icon_url": "i", "weight": 4})", true, false, true, true, true, false, false,
         false},
        {"no links", R"({"name": "A", "icon_url": "i", "cross_promotion_config": {"impression_tracking_links": {}}})",
         true, false, true, true, false, false, false, false},
        {"no platform link", R"({"name": "A", "icon_url": "i", "cross_promotion_config": {"links": {"tv": "x"}}})",
         true, false, true, true, false, true, true, false},
        {"no format", R"({"name": "A", "icon_url": "i", )" + links + "}", false, false, true, true, false, true, true,
         false},
        {"no media of the format",
         R"({"name": "A", "icon_url": "i", )" + links + R"(, "cross_promotion_medias": {"popup": {"creatives": []}}})",
         true, true, true, true, false, true, true, false},
        {"an empty media entry",
         R"({"name": "A", "icon_url": "i", )" + links + R"(, "cross_promotion_medias": {"video_square_404_434": {}}})",
         true, true, true, true, false, true, true, false},
        {"complete", Record("A", 2), true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrossPromotionModel model = c.withFormat ? CrossPromotionModel(CROSSPROMOTION_FORMAT::VIDEO_SQUARE_404_434)
                                                 : CrossPromotionModel();
        // A missing record goes in as a null object, and the model must answer false with its
        // fields unset, not fail on the null.
        EXPECT_EQ(model.InitWithCheck(c.json ? Object(*c.json) : nullptr), c.expected);
        EXPECT_EQ(model.Name.has_value(), c.name);
        EXPECT_EQ(model.IconUrl.has_value(), c.iconUrl);
        // Weight has no separate unset state, so 0 counts as not read. Rows that expect a weight
        // must therefore give a non-zero one.
        EXPECT_EQ(model.Weight != 0, c.weight);
        EXPECT_EQ(model.Organization != nullptr, c.organization);
        // Click links and impression links share one expectation because they appear together,
        // once the links part of the config has been found.
        EXPECT_EQ(model.ClickTrackingLinks != nullptr, c.links);
        EXPECT_EQ(model.ImpressionTrackingLinks != nullptr, c.links);
        EXPECT_EQ(model.FormatConfig != nullptr, c.config);
        // In these rows creatives are present exactly when the format's config is. The "popup"
        // media of one row must not count for a square-video model.
        EXPECT_EQ(model.Creatives.empty(), !c.config);
    }
}

// Reads a record with two media formats and writes it back. The model holds one format, so the
// popup creative "p1" is dropped on reading and cannot come back on writing.
TEST_F(CrossPromotionModelTest, ACompleteRecordKeepsOnlyItsOwnFormatAndWritesBackAsTheRecordForm) {
    // The organization stands before the weight here, but the written form below has the weight
    // first: the writer uses its own key order, not that of the input. The creatives are
    // deliberately listed as "b", then "a".
    const std::string record =
        R"({"name": "Gem Sorter", "slug": "gem-sorter", "icon_url": "https://media.test/gs.png", "iosAppId": "101",
            "androidAppId": "com.test.gs", "organization": {"name": "Team", "slug": "team"}, "weight": 3,
            "cross_promotion_config": {"links": {"ios": "https://c.test/i", "android": "https://c.test/a"},
                                       "impression_tracking_links": {"android": "https://s.test/a"}},
            "cross_promotion_medias": {
              "popup": {"creatives": [{"creative_id": "p1", "url": "https://cdn.test/p1.png"}]},
              "video_square_404_434": {"creatives": [{"creative_id": "b", "url": "https://cdn.test/b.mp4"},
                                                     {"creative_id": "a", "url": "https://cdn.test/a.mp4"}],
                                       "config": {"width": 404, "height": 434, "isVideo": true,
                                                  "disableSound": true, "doesLoop": false}}}})";
    const auto model = Model(record);

    EXPECT_EQ(model->Name, "Gem Sorter");
    EXPECT_EQ(model->iOSAppId, "101");
    EXPECT_EQ(model->AndroidAppId, "com.test.gs");
    EXPECT_EQ(model->Organization->Slug, "team");
    EXPECT_EQ(model->Weight, 3);
    // Order of the record, not alphabetical order, and no "p1" from the popup media.
    EXPECT_THAT(CreativeIds(*model), ElementsAre("b", "a"));
    EXPECT_EQ((*model->Creatives.Find(std::string("a")))->Url, "https://cdn.test/a.mp4");
    // The creative's JSON has no format of its own. The model passes on the name of the media
    // entry it was read from.
    EXPECT_EQ((*model->Creatives.Find(std::string("a")))->AdsFormat, "video_square_404_434");
    EXPECT_EQ(model->FormatConfig->Width, 404);
    EXPECT_TRUE(model->FormatConfig->DisableSound);
    EXPECT_FALSE(model->FormatConfig->DoesLoop);

    // The comparison is on the exact text, so key order, the lack of spaces and the names of the
    // keys are all part of what is checked.
    EXPECT_EQ(model->ToJSON()->ToString(),
              R"({"name":"Gem Sorter","slug":"gem-sorter","icon_url":"https://media.test/gs.png","iosAppId":"101",)"
              R"("androidAppId":"com.test.gs","weight":3,"organization":{"name":"Team","slug":"team"},)"
              R"("cross_promotion_config":{"links":{"ios":"https://c.test/i","android":"https://c.test/a"},)"
              R"("impression_tracking_links":{"android":"https://s.test/a"}},)"
              R"("cross_promotion_medias":{"video_square_404_434":{"creatives":[)"
              R"({"creative_id":"b","url":"https://cdn.test/b.mp4"},{"creative_id":"a","url":"https://cdn.test/a.mp4"}],)"
              R"("config":{"width":404,"height":434,"isVideo":true,"disableSound":true,"doesLoop":false}}}})");
    // Read again, the written form gives the same record.
    EXPECT_EQ(Model(model->ToJSON()->ToString())->ToJSON()->ToString(), model->ToJSON()->ToString());
}

// ToJSON refuses a partly read model with std::logic_error instead of writing a record with holes,
// so callers may write a model only after a complete read.
TEST_F(CrossPromotionModelTest, AModelWithoutThePartsOfTheRecordFormCannotBeWritten) {
    EXPECT_THROW(Model(R"({"name": "no icon"})")->ToJSON(), std::logic_error);
    // This record gets as far as its links but brings no media. Having a name, an icon and a link
    // is therefore not enough for writing.
    const auto withoutMedia = Model(R"({"name": "A", "icon_url": "i", "cross_promotion_config": {"links": {"ios": "x"}}})");
    EXPECT_THROW(withoutMedia->ToJSON(), std::logic_error);
}

// Creatives are looked up by id, so a repeated or absent id makes the whole read throw
// std::invalid_argument. That differs from a missing part of the record, which just makes
// InitWithCheck return false.
TEST_F(CrossPromotionModelTest, CreativeIdsMustBePresentAndUnique) {
    EXPECT_THROW(Model(Record("A", 1, "video_square_404_434", R"([{"creative_id": "c"}, {"creative_id": "c"}])")),
                 std::invalid_argument);
    EXPECT_THROW(Model(Record("A", 1, "video_square_404_434", R"([{"url": "https://cdn.test/x.mp4"}])")),
                 std::invalid_argument);
}

// The storage prefix of an address is replaced by the matching media host, production by
// production and stage by stage, and the path "/cp/v1.mp4" is kept. The third row has a
// bucket-like name in its path, under another host, and must come through unchanged.
TEST_F(CrossPromotionModelTest, CreativeAddressesOfTheMediaBucketsAreRewrittenToTheirHosts) {
    struct Case {
        std::string url;
        std::string expected;
    };
    const Case cases[] = {
        {std::string(kProductionStorage) + "/cp/v1.mp4", std::string(kProductionMediaHost) + "/cp/v1.mp4"},
        {std::string(kStageStorage) + "/cp/v1.mp4", std::string(kStageMediaHost) + "/cp/v1.mp4"},
        {"https://cdn.test/prod-bucket/v1.mp4", "https://cdn.test/prod-bucket/v1.mp4"},
    };
    for (const Case& c : cases) {
        const CrossPromotionCreative creative(Object(R"({"creative_id": "c", "url": ")" + c.url + R"("})"),
                                              "popup");
        EXPECT_EQ(creative.Url, c.expected);
        // The rewritten address replaces the one that was read, so writing the creative gives the
        // media host and the storage address is lost.
        EXPECT_EQ(creative.ToJSON()->ToString(), R"({"creative_id":"c","url":")" + c.expected + R"("})");
    }
}

// The choice follows a fixed preference, not the order of the keys in the record.
TEST_F(CrossPromotionModelTest, TheClickLinkComesFromTheFirstPlatformKeyPresent) {
    struct Case {
        const char* links;
        std::optional<std::string> base;
    };
    // The first row lists "universal" last and still gets it, and the fourth prefers "web" to
    // "ios". A record with just "ios" is accepted too. "desktop" is not a key the lookup knows, so
    // there is no base link and no URL.
    const Case cases[] = {
        {R"({"ios": "https://i.test", "web": "https://w.test", "android": "https://a.test", "universal": "https://u.test"})",
         "https://u.test"},
        {R"({"ios": "https://i.test"})", "https://i.test"},
        {R"({"android": "https://a.test", "universal": "https://u.test"})", "https://u.test"},
        {R"({"web": "https://w.test", "ios": "https://i.test"})", "https://w.test"},
        {R"({"desktop": "https://d.test"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        const CrossPlaterformLinks links(Object(c.links));
        EXPECT_EQ(links.BaseLink(), c.base);
        const auto url = links.GetURL(std::nullopt, std::nullopt);
        // Stops the test when the two disagree, because the next check dereferences the expected
        // base.
        ASSERT_EQ(url.has_value(), c.base.has_value());
        if (url) {
            // rfind with position 0 tests for a prefix. These bases have no query, so the first
            // parameter has to follow a "?".
            EXPECT_EQ(url->rfind(*c.base + "?advertising_id=", 0), 0u) << *url;
        }
    }
    std::string found;
    const CrossPlaterformLinks links(Object(R"({"ios": "https://i.test"})"));
    // TryGetValue asks for one exact key and does not fall back to another platform: "android" is
    // false although "ios" is there.
    EXPECT_TRUE(links.TryGetValue("ios", found));
    EXPECT_EQ(found, "https://i.test");
    EXPECT_FALSE(links.TryGetValue("android", found));
}

// Checks the whole query of a click URL except the click id, which is new on each call and so can
// only be checked for length and difference.
TEST_F(CrossPromotionModelTest, TheClickLinkCarriesTheDeviceTheSiteAndANewClickIdEachCall) {
    using Vorbex::Services::Nimbrel::Application;
    using Vorbex::Services::Nimbrel::ApplicationController;
    // The space and the "&" must be escaped in the URL, giving device%207%26x. Unescaped, the "&"
    // would cut the identifier short and start another parameter.
    Engine::SystemInfo::SetDeviceUniqueIdentifier("device 7&x");
    // Serves as the site id when no application is selected, as the first two rows expect.
    Engine::Application::SetIdentifier("com.test.game");
    // This base already has a query, so the parameters must be joined with "&" where the previous
    // test expects "?".
    const CrossPlaterformLinks links(Object(R"({"android": "https://click.test/go?c=1"})"));

    struct Case {
        const char* what;
        const char* slug; // the selected application's, none: no application
        std::optional<std::string> format;
        std::optional<std::string> creative;
        std::string siteId;
    };
    // The slug of the selected application takes the place of the identifier. Format and creative
    // are added only as a pair, joined by "$": gems$video_square_404_434$c1, which is escaped as
    // gems%24video_square_404_434%24c1. A format alone changes nothing.
    const Case cases[] = {
        {"no application", nullptr, std::nullopt, std::nullopt, "com.test.game"},
        {"format without creative", nullptr, "popup", std::nullopt, "com.test.game"},
        {"application slug", "gems", std::nullopt, std::nullopt, "gems"},
        {"format and creative", "gems", "video_square_404_434", "c1", "gems%24video_square_404_434%24c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selected application is static, so it is set anew for each row. Passing null clears
        // it, which keeps one row's slug out of the next.
        ApplicationController::SetApplication(
            c.slug ? std::make_shared<Application>(Object(std::string(R"({"slug": ")") + c.slug + R"("})")) : nullptr);
        const std::string first = links.GetURL(c.format, c.creative).value();
        const std::string second = links.GetURL(c.format, c.creative).value();
        const std::string prefix =
            "https://click.test/go?c=1&advertising_id=device%207%26x&site_id=" + c.siteId + "&remote_click_id=";
        // Must hold before the substr below, since the click id is whatever follows the prefix.
        ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
        ASSERT_EQ(second.rfind(prefix, 0), 0u) << second;
        const std::string clickId = first.substr(prefix.size());
        EXPECT_EQ(clickId.size(), 36u);
        // Same links and same arguments, so a cached URL or a repeated id would show up here.
        EXPECT_NE(clickId, second.substr(prefix.size()));
    }
}

TEST_F(CrossPromotionModelTest, ARandomCreativeIdIsOneOfTheCreatives) {
    // With no creatives to draw from, the result is an empty string, not an exception.
    EXPECT_EQ(CrossPromotionModel(CROSSPROMOTION_FORMAT::POPUP).GetRandomCreativeId(), "");
    const auto model = Model(Record("A", 1, "video_square_404_434",
                                    R"([{"creative_id": "x", "url": "u"}, {"creative_id": "y", "url": "u"},
                                        {"creative_id": "z", "url": "u"}])"));
    // A fixed seed makes the 200 draws the same on every run, so the test cannot pass or fail by
    // chance.
    Engine::Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(model->GetRandomCreativeId());
    // Comparing sets checks both directions: each of the three ids is reachable, and nothing else
    // is ever drawn in these runs.
    EXPECT_EQ(drawn, (std::set<std::string>{"x", "y", "z"}));
}

} // namespace
