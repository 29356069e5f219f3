/*
 * Runs one hub row end to end: a packaged icon file on disk, a model parsed from JSON, the row's
 * Init, then clicks that must yield an analytics event and an opened link. The row wires its
 * button only once the icon has arrived, so each test decides with WriteIcon whether clicks can do
 * anything, and it must write the file before Init. Media state is static, so it is reset before
 * and after each test, with the packaged folder pointing into a temporary directory.
 */
#include "monetization/hub/AppLineBehaviour.h"

#include "backend/media/CachedImage.h"
#include "backend/media/Media.h"
#include "backend/packaged/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Files.h"
#include "engine/settings/SystemInfo.h"
#include "engine/texture/Texture2D.h"
#include "foundation/json/JSON.h"
#include "monetization/crosspromotion/CrossPromotionModel.h"
#include "tests/monetization/analytics/VocabularyFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace MonetizationTests {
namespace {

using namespace std::string_literals;
using Vorbex::Services::MetaGame::CrossPromotion::CROSSPROMOTION_FORMAT;
using Vorbex::Services::MetaGame::CrossPromotion::CrossPromotionModel;
using Vorbex::Services::MetaGame::HubApps::AppLineBehaviour;

// A hub row whose icon comes from a packaged media copy.
class AppLineBehaviourTest : public VocabularyFixture {
protected:
    void SetUp() override {
        VocabularyFixture::SetUp();
        ResetMedia();
        Vorbex::Tools::Plexa::StreamingAssets::SetFolderForTests(folder.Path().string());
        Engine::Settings::Set("persistent-data-path", (folder / "persistent").string());
        // This id comes back in the opened link as the advertising_id value, so the expected URL
        // prefix depends on it.
        Engine::SystemInfo::SetDeviceUniqueIdentifier("device-7");
    }
    void TearDown() override {
        ResetMedia();
        VocabularyFixture::TearDown();
    }
    static void ResetMedia() {
        Vorbex::Tools::Plexa::StreamingAssets::ResetForTests();
        Vorbex::Services::DevTools::Media::ResetForTests();
    }

    void WriteIcon() {
        auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
        const auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), Engine::Vector2{0.5f, 0.5f});
        const std::string image64 = Vorbex::Services::DevTools::CachedImage("", sprite).GetBase64();
        const auto file = folder / "medias/media.test/Gem.json";
        std::filesystem::create_directories(file.parent_path());
        Engine::Files::WriteAllTextAtomic(file, R"([{"suffix":"","image64":")" + image64 + R"("}])");
    }
    // The android link already has a query, so the click parameters must be joined with "&",
    // giving "?a=1&advertising_id=...".
    static std::shared_ptr<CrossPromotionModel> Gem() {
        return std::make_shared<CrossPromotionModel>(
            Vorbex::Libs::JSON::JSON::Parse(
                R"({"name": "Gem", "slug": "gem-slug", "icon_url": "https://media.test/Gem.png",)"
                R"( "cross_promotion_config": {"links": {"android": "https://click.test/gem?a=1"}}})")
                ->AsObject(),
            CROSSPROMOTION_FORMAT::HUB_FEATURE);
    }
    // Icon and button are assigned by hand because no scene does it. Init is left to the caller,
    // who may first need to write the icon.
    static Engine::Ref<AppLineBehaviour> Row() {
        auto object = Engine::GameObject::Create("row");
        auto row = object->AddComponent<AppLineBehaviour>();
        row->Icon = object->AddComponent<Engine::Image>();
        row->button = object->AddComponent<Engine::Button>();
        return row;
    }

    TestSupport::TempFolder folder{"jewel-hub"};
};

TEST_F(AppLineBehaviourTest, TheIconArrivesThenEachClickReportsAndOpensTheClickLink) {
    WriteIcon();
    const auto model = Gem();
    auto row = Row();
    row->Init(model);
    Frames(5);
    ASSERT_TRUE(row->Icon->GetSprite());
    EXPECT_EQ(row->Icon->GetSprite(), model->AppIconSprite.Get());

    row->button->OnClick().Invoke();
    const Sent sent = DeliveredOne();
    EXPECT_EQ(sent.key, "HUB_APP_CLICKED");
    EXPECT_EQ(sent.value, 1.0f);
    EXPECT_EQ(sent.parameters, (AppEventParameters{{"APP_NAME", "Gem"s}, {"TYPE", "hub_feature"s}}));
    EXPECT_TRUE(sent.toAmplitude) << "the game-play list";
    const auto opened = Engine::Application::OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 is a prefix test, which leaves the site_id value and whatever follows
    // it open.
    EXPECT_EQ(opened[0].rfind("https://click.test/gem?a=1&advertising_id=device-7&site_id=", 0), 0u) << opened[0];

    // A second Init adds a second handler.
    row->Init(model);
    Frames(2);
    row->button->OnClick().Invoke();
    EXPECT_EQ(Delivered().size(), 2u);
    // The list of opened links accumulates: one from the first click plus two from the doubled
    // handlers makes 3.
    EXPECT_EQ(Engine::Application::OpenedUrls().size(), 3u);
}

TEST_F(AppLineBehaviourTest, WithoutTheIconOrTheRowNothingIsWired) {
    auto row = Row();
    row->Init(Gem());
    Frames(5);
    EXPECT_EQ(row->Icon->GetSprite(), nullptr);
    // The missing icon left the button without a handler, so this click neither reports nor opens
    // a link.
    row->button->OnClick().Invoke();
    EXPECT_TRUE(Delivered().empty());
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
    EXPECT_TRUE(log->Contains("Not allowed to download distant image: https://media.test/Gem.png"));
    log->Clear();

    // A row destroyed before its icon arrives is left alone.
    WriteIcon();
    auto gone = Row();
    gone->Init(Gem());
    // No frame has run since Init, so the load is still under way when its target disappears.
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(gone->GetGameObject()));
    Frames(5);
    // The reference compares equal to null once its object is destroyed, even though the variable
    // still exists.
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);
}

} // namespace
} // namespace MonetizationTests
