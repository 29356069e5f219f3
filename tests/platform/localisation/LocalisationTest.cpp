/*
 * Checks how a term table in Resources becomes translations, which language is chosen first, and
 * how a text component keeps up with language changes. Localisation, resources, application
 * settings, frame loop and log are process-wide, so the fixture resets them around each test.
 * SetUp stores the table before anything asks for a term, because the first query reads it without
 * an explicit Load. Where a test changes the system language or the table, it calls Load again so
 * that the choice is made anew.
 */
#include "engine/log/CaptureLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Application.h"
#include "engine/settings/Resources.h"
#include "engine/ui/Text.h"
#include "platform/localisation/Localisation.h"
#include "platform/localisation/LocalisedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform::Localisation;
using Engine::SystemLanguage;

// Languages are listed in the order they first appear here, so moving entries changes what the
// first test expects. The last entry has no text, which makes loading skip it with a warning.
// "Polish the gem" has English text only and serves as the fallback case under French.
constexpr const char* kTerms = R"([
  {"term": "Level", "language": "English", "text": "Level x"},
  {"term": "Level", "language": "Chinese", "text": "等级 x"},
  {"term": "Level", "language": "French", "text": "Niveau x"},
  {"term": "Polish the gem", "language": "English", "text": "Polish the gem!"},
  {"term": "broken", "language": "English"}
])";

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Application::ResetForTests();
        Localisation::ResetForTests();
        log = Engine::Log::CaptureForTests();
        Engine::Resources::Put(Localisation::kResourcePath, kTerms);
    }
    void TearDown() override {
        Engine::FrameLoop::ResetForTests();
        Engine::Resources::ResetForTests();
        Engine::Application::ResetForTests();
        Localisation::ResetForTests();
        Engine::Log::ResetForTests();
    }
    std::shared_ptr<Engine::CaptureLogSink> log;
};

TEST_F(LocalisationTest, TranslationsFollowTheLanguageAndFallBackToTheTerm) {
    EXPECT_EQ(Localisation::Languages(), (std::vector<std::string>{"English", "Chinese", "French"}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "skipped"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(Localisation::GetTranslation("Level"), "Level x");
    EXPECT_EQ(Localisation::GetTranslation("VIP name/Ann"), "VIP name/Ann");

    EXPECT_TRUE(Localisation::SetCurrentLanguage("French"));
    EXPECT_EQ(Localisation::GetTranslation("Level"), "Niveau x");
    EXPECT_EQ(Localisation::GetTranslation("Polish the gem"), "Polish the gem"); // no French text
    // An unlisted language is refused and the earlier choice stays in force.
    EXPECT_FALSE(Localisation::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "French");
}

TEST_F(LocalisationTest, TheFirstLanguageIsTheSystemsWhenTheTableHasIt) {
    struct Case {
        SystemLanguage system;
        const char* expected;
    };
    // Both Chinese variants map to the table's single "Chinese". German has no entries, so the
    // choice falls back to English, the first language listed.
    for (const Case& c : {Case{SystemLanguage::French, "French"}, Case{SystemLanguage::ChineseSimplified, "Chinese"},
                          Case{SystemLanguage::ChineseTraditional, "Chinese"}, Case{SystemLanguage::German, "English"}}) {
        Engine::Application::SetSystemLanguage(c.system);
        Localisation::Load();
        EXPECT_EQ(Localisation::CurrentLanguage(), c.expected) << Engine::ToString(c.system);
    }
    // The table must be an array, so an object makes Load fail. The terms of the earlier load are
    // dropped as well, and a lookup then returns the term itself.
    Engine::Resources::Put(Localisation::kResourcePath, "{}");
    EXPECT_FALSE(Localisation::Load());
    EXPECT_TRUE(Localisation::Languages().empty());
    EXPECT_EQ(Localisation::GetTranslation("Level"), "Level");
}

TEST_F(LocalisationTest, ALocalisedTextShowsItsTermAndFollowsLanguageChanges) {
    auto object = Engine::GameObject::Create("tip");
    const auto text = object->AddComponent<Engine::Text>();
    const auto localised = object->AddComponent<LocalisedText>();
    // The sibling Text changes as soon as the term is set, without a frame step in between.
    localised->SetTerm("Level");
    EXPECT_EQ(text->GetText(), "Level x");
    Localisation::SetCurrentLanguage("Chinese");
    EXPECT_EQ(text->GetText(), "等级 x");

    // A disabled one does not follow, and catches up when enabled again.
    localised->SetEnabled(false);
    Localisation::SetCurrentLanguage("French");
    EXPECT_EQ(text->GetText(), "等级 x");
    localised->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "Niveau x");

    // A scene torn down without callbacks leaves nothing to call.
    Engine::FrameLoop::ResetForTests();
    EXPECT_TRUE(Localisation::SetCurrentLanguage("English"));
}

} // namespace
