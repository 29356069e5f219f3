/*
 * Checks how a ranking row turns a board entry into texts, colours and a picture, and when the
 * player's own row is shown at all. Rows are assembled from bare widgets and filled through Init
 * with entries parsed from JSON. The session opened in SetUp decides which entry counts as the
 * player's own. Pictures arrive some frames after Init, so those tests run frames before they
 * look.
 */
#include "backend/media/CachedImage.h"
#include "engine/scene/GameObject.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "rewards/ranking/RankLine.h"
#include "rewards/ranking/YourController.h"
#include "tests/rewards/ranking/RankingFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace RewardsTests {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Vorbex::Services::MetaGame::Ranking::Colors;
using Vorbex::Services::MetaGame::Ranking::PodiumElement;
using Vorbex::Services::MetaGame::Ranking::RankLine;
using Vorbex::Services::MetaGame::Ranking::YourController;

// Four different colours, so a mix-up shows. Grey serves for second place, for places off the
// podium and for other players' names.
constexpr Engine::Color kGold{1, 0.8f, 0, 1};
constexpr Engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};
constexpr Engine::Color kCoper{0.7f, 0.4f, 0.2f, 1};
constexpr Engine::Color kMySelf{0, 0.6f, 1, 1};

class RankLineTest : public RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        // From here on an entry with the id "me" is the player's; other ids are other players.
        OpenSession("me");
    }

    // A row of the given kind with its four widgets; the picture's rectangle is 40 x 20.
    template <class Line = RankLine>
    Ref<Line> MakeLine() {
        // The widgets must be in place before Init, which writes into them. The type parameter
        // lets the same setup build a PodiumElement.
        auto line = GameObject::Create("line")->AddComponent<Line>();
        line->colors = Colors{kGold, kGrey, kCoper, kMySelf};
        auto profile = GameObject::Create("profile");
        // The same 2:1 shape as the packaged 4 x 2 picture, ten times as large.
        profile->AddComponent<Engine::RectTransform>()->SetSizeDelta({40.0f, 20.0f});
        line->Fields.Profile = profile->AddComponent<Engine::Image>();
        line->Fields.UserName = GameObject::Create("name")->AddComponent<Engine::Text>();
        line->Fields.Score = GameObject::Create("score")->AddComponent<Engine::Text>();
        line->Fields.Position = GameObject::Create("position")->AddComponent<Engine::Text>();
        return line;
    }
    // The name is "N" plus the id, so "u3" becomes "Nu3", and the score is fixed at 4321. Extra
    // fields are appended after the rank and must bring their own leading comma.
    static std::shared_ptr<UserRank> Entry(const std::string& id, int rank, const std::string& extra = "") {
        return std::make_shared<UserRank>(Object(R"({"id": ")" + id + R"(", "username": "N)" + id +
                                                 R"(", "best_score": 4321, "rank": )" + std::to_string(rank) + extra +
                                                 "}"));
    }
    // A picture the media layer can give for the address (its packaged copy).
    void PackagePicture(const std::string& identifier) const {
        auto texture = std::make_shared<Engine::Texture2D>(4, 2, Engine::TextureFormat::RGBA32, false);
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 2), Engine::Vector2{0.5f, 0.5f});
        // The identifier is the address without its scheme and extension; its slashes become
        // folders.
        const auto file = Packaged() / ("medias/" + identifier + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement.
        std::ofstream(file) << R"([{"suffix":"","image64":")"
                            << Vorbex::Services::DevTools::CachedImage("", sprite).GetBase64() << R"("}])";
    }
};

TEST(RankColorsTest, PodiumColoursForOthersAndTheirOwnForThePlayer) {
    const Colors colors{kGold, kGrey, kCoper, kMySelf};
    struct Case {
        int position;
        Engine::Color other;
    };
    // Positions 4 and 0 lie outside the podium and fall back to grey. The player's colour wins at
    // each of the five, first place included.
    for (const Case& c : {Case{1, kGold}, Case{2, kGrey}, Case{3, kCoper}, Case{4, kGrey}, Case{0, kGrey}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(colors.GetColor(c.position, false), c.other);
        EXPECT_EQ(colors.GetColor(c.position, true), kMySelf);
    }
}

TEST_F(RankLineTest, ARowShowsItsEntryInItsColours) {
    auto other = MakeLine();
    // Third place colours only the position; the name stays grey and the score gold.
    other->Init(Entry("u3", 3), 3);
    EXPECT_EQ(other->Fields.Position->GetText(), "3");
    EXPECT_EQ(other->Fields.Position->GetColor(), kCoper);
    EXPECT_EQ(other->Fields.UserName->GetText(), "Nu3");
    EXPECT_EQ(other->Fields.UserName->GetColor(), kGrey);
    EXPECT_EQ(other->Fields.Score->GetText(), "4321");
    EXPECT_EQ(other->Fields.Score->GetColor(), kGold);

    auto mine = MakeLine<PodiumElement>();
    // A position above 0 is shown as passed: the row reads 1 although the entry's rank is 17.
    mine->Init(Entry("me", 17), 1);
    EXPECT_EQ(mine->Fields.Position->GetText(), "1");
    EXPECT_EQ(mine->Fields.Position->GetColor(), kMySelf);
    EXPECT_EQ(mine->Fields.UserName->GetColor(), kMySelf);

    // Position 0 shows the player's own place; another's row keeps the 0.
    auto own = MakeLine();
    own->Init(Entry("me", 17), 0);
    EXPECT_EQ(own->Fields.Position->GetText(), "17");
    auto others = MakeLine();
    // The same rank of 17 as the player's entry above, but for another player it isn't filled in.
    others->Init(Entry("u4", 17), 0);
    EXPECT_EQ(others->Fields.Position->GetText(), "0");
    EXPECT_EQ(others->Fields.Position->GetColor(), kGrey);
}

TEST_F(RankLineTest, ThePictureCoversTheImagesRectangleOrTheImageStaysAsItWas) {
    // The copy must exist before Init asks for the picture.
    PackagePicture("pics.test/p/ann");
    auto line = MakeLine();
    line->Init(Entry("u1", 1, R"(, "photo": {"url": "https://pics.test/p/ann.png"})"), 1);
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_TRUE(line->Fields.Profile->GetSprite());
    // The sprite takes the size of the widget's rectangle, not the 4 x 2 of the stored picture.
    EXPECT_EQ(line->Fields.Profile->GetSprite()->Rect(), Engine::Rect(0, 0, 40, 20));

    // A sprite set beforehand, so the test can tell an image left alone from one that was cleared
    // or replaced.
    const auto before = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA32,
                                                                                   false),
                                               Engine::Rect(0, 0, 1, 1), Engine::Vector2{0.5f, 0.5f});
    // One entry has no photo and the other names an address without a packaged copy. Neither may
    // touch the image.
    for (const char* extra : {"", R"(, "photo": {"url": "https://pics.test/p/none.png"})"}) {
        SCOPED_TRACE(extra);
        auto without = MakeLine();
        without->Fields.Profile->SetSprite(before);
        without->Init(Entry("u2", 2, extra), 2);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(without->Fields.Profile->GetSprite(), before);
    }
}

TEST_F(RankLineTest, ThePlayersRowShowsOnlyWithAScore) {
    auto object = GameObject::Create("yours");
    auto yours = object->AddComponent<YourController>();
    yours->yourLine = MakeLine();

    // A response without "my_rank" still carries a blank entry with a score of 0, which hides the
    // row.
    yours->Init(std::make_shared<RankResponse>(Object(R"({"ranks": []})")));
    EXPECT_FALSE(object->ActiveSelf());
    // A rank alone isn't enough: with a score of 0 the row stays hidden even in fourth place.
    yours->Init(std::make_shared<RankResponse>(Object(R"({"my_rank": {"id": "me", "best_score": 0, "rank": 4}})")));
    EXPECT_FALSE(object->ActiveSelf());
    // A null response is accepted and handled like one without a score.
    yours->Init(nullptr);
    EXPECT_FALSE(object->ActiveSelf());

    // The object is inactive by now, so this also shows that Init can bring it back.
    yours->Init(std::make_shared<RankResponse>(Object(R"({"my_rank": {"id": "me", "best_score": 9, "rank": 4}})")));
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(yours->yourLine->Fields.Position->GetText(), "4");
    EXPECT_EQ(yours->yourLine->Fields.Score->GetText(), "9");
}

} // namespace
} // namespace RewardsTests
