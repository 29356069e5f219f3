/*
 * Exercises the path from a system language to the text a scene shows: language codes, a
 * translation table filled from a packaged file or a reply, key lookup, case mapping, placeholder
 * formatting, and the behaviour that joins them. LocalizedTranslate::Init creates one shared table
 * and reads its file on a later frame. A test that needs entries therefore writes texts.json,
 * calls Init, and runs frames before looking anything up. Load errors show up in the fixture's
 * log, while misuse of the classes throws to the caller.
 */
#include "backend/language/LanguageConverter.h"
#include "backend/language/LocalizedTextBehaviour.h"
#include "backend/language/LocalizedTranslate.h"
#include "backend/language/TextCase.h"
#include "backend/language/WordTranslation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/errors/FormatError.h"
#include "tests/backend/packaged/PackagedFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace BackendTests {
namespace {

using Engine::SystemLanguage;
using namespace Vorbex::Services::DevTools::Language;

class LanguageTest : public PackagedFixture {
protected:
    // A table loaded from a packaged file with this content.
    static constexpr const char* kTable = R"({
        "hello": {"en": "Hello", "fr": "Bonjour", "de": "Hallo"},
        "menu": {"play": {"en": "Play", "fr": "Jouer"}, "quit": {"fr": "Quitter"}},
        "a": {"b": {"c": {"en": "deep"}}},
        "count": {"en": "{0} rings"},
        "greet": {"en": "épée {0}"}
    })";

    // Init gets no route here, so the table is fed by the file alone. The frames let the delayed
    // file load finish before the caller looks up a key. A failed ASSERT_TRUE leaves only this
    // helper, and the calling test carries on.
    void Load(const char* content = kTable) {
        Write("texts.json", content);
        ASSERT_TRUE(LocalizedTranslate::Init(std::nullopt, "texts.json"));
        Frames(2);
    }
};

TEST_F(LanguageTest, LanguageCodesByTable) {
    struct Case {
        SystemLanguage language;
        const char* local;
        const char* back;
    };
    // German shows how the two columns differ: it is de locally but en for the backend, where
    // French alone among these rows keeps its own code. Belarusian, Hebrew and Indonesian are
    // pinned to by, iw and in rather than be, he and id, so swapping the codes fails here.
    const Case cases[] = {
        {SystemLanguage::French, "fr", "fr"},          {SystemLanguage::German, "de", "en"},
        {SystemLanguage::ChineseSimplified, "en", "en"}, {SystemLanguage::ChineseTraditional, "en", "en"},
        {SystemLanguage::Unknown, "en", "en"},         {SystemLanguage::Belarusian, "by", "en"},
        {SystemLanguage::Hebrew, "iw", "en"},          {SystemLanguage::Indonesian, "in", "en"},
        {SystemLanguage::SerboCroatian, "sh", "en"},   {SystemLanguage::English, "en", "en"},
    };
    // The dictionaries are created by the conversions below, not by this getter, so the null check
    // has to come before the loop.
    EXPECT_EQ(LanguageConverter::GetDictionary(true), nullptr);
    for (const Case& c : cases) {
        Engine::Application::SetSystemLanguage(c.language);
        EXPECT_EQ(LanguageConverter::GetSystemLanguageFormated(), c.local) << Engine::ToString(c.language);
        EXPECT_EQ(LanguageConverter::GetSystemLanguageFormatedForBack(), c.back) << Engine::ToString(c.language);
    }
    ASSERT_NE(LanguageConverter::GetDictionary(true), nullptr);
    EXPECT_EQ(LanguageConverter::GetDictionary(true)->size(), 41u);
    EXPECT_EQ(LanguageConverter::GetDictionary(false)->size(), 2u);
}

TEST_F(LanguageTest, LookupsBeforeAndAfterTheTableLoads) {
    // EXPECT_THROW checks only the type, so the inner handler compares the message and rethrows.
    // Without the rethrow the outer check would see no exception.
    EXPECT_THROW(
        {
            try {
                LocalizedTranslate::GetLocalized("hello");
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "LocalizedTranslate not initialized.");
                throw;
            }
        },
        std::logic_error);
    // With neither a route nor a file there is nothing to load: Init returns null and stays
    // uninitialized, which lets the next Init create the table.
    EXPECT_EQ(LocalizedTranslate::Init(std::nullopt, std::nullopt), nullptr);
    EXPECT_FALSE(LocalizedTranslate::IsInitialized());

    Write("texts.json", kTable);
    const auto table = LocalizedTranslate::Init("/translations/get", "texts.json");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RouteToBack(), "/translations/get");
    // Once a table exists, Init hands back that same table whatever its arguments, so other.json
    // is never written here.
    EXPECT_EQ(LocalizedTranslate::Init(std::nullopt, "other.json"), table);
    // The file loads on a later frame: until then a key is its own text.
    EXPECT_EQ(LocalizedTranslate::GetLocalized("hello"), "hello");
    Frames(2);

    // A lookup without a language uses the system language, so it must be set before the cases
    // that pass nullopt.
    Engine::Application::SetSystemLanguage(SystemLanguage::French);
    struct Case {
        const char* key;
        std::optional<std::string> language;
        const char* expected;
    };
    // A nested key joins only its two innermost names with an underscore: a.b.c is stored as b_c,
    // so a_b_c is unknown, and so is play without its parent menu. A known key tries the requested
    // language, then English: hello in it gives Hello.
    const Case cases[] = {
        {"hello", std::nullopt, "Bonjour"}, {"hello", "de", "Hallo"}, {"hello", "it", "Hello"},
        {"menu_play", std::nullopt, "Jouer"}, {"menu_play", "es", "Play"}, {"b_c", "en", "deep"},
        {"a_b_c", "en", "a_b_c"},            {"play", "en", "play"},       {"missing", "en", "missing"},
        // Neither the language nor English: the key.
        {"menu_quit", "de", "menu_quit"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizedTranslate::GetLocalized(c.key, c.language), c.expected) << c.key;
    // Languages keep the order of the file (en, fr, de, not sorted), and each pair ends with a
    // space, the last one included.
    EXPECT_EQ(table->Translates().at("hello")->ToString(), "{en, Hello} {fr, Bonjour} {de, Hallo} ");
}

TEST_F(LanguageTest, TheBackendStepReplacesTheTableWithTheReplysData) {
    TestSupport::TestServer server;
    server.Serve("/texts", TestSupport::Reply::Json(R"({"status":1,"data":{"shop":{"buy":{"en":"Buy"}}}})"));
    Load();
    // Load already created the table, so this call just fetches it; before that, the same
    // arguments would return null.
    const auto table = LocalizedTranslate::Init(std::nullopt);
    // Without an address the step resolves at once with false and sends nothing, so the request at
    // index 0 below belongs to the second call.
    const auto none = table->LoadBack(std::nullopt);
    ASSERT_TRUE(none.IsResolved());
    EXPECT_FALSE(none.Value());

    const auto loaded = table->LoadBack(server.Url("/texts"));
    ASSERT_TRUE(Settle(loaded));
    ASSERT_TRUE(loaded.IsResolved()) << ErrorText(loaded.Error());
    EXPECT_TRUE(loaded.Value());
    // The reply has only English for buy, so asking for French falls back to it. The key hello now
    // returning itself shows that the old entries were dropped, not merged.
    EXPECT_EQ(LocalizedTranslate::GetLocalized("shop_buy", "fr"), "Buy");
    EXPECT_EQ(LocalizedTranslate::GetLocalized("hello", "fr"), "hello");
    const auto request = server.Request(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Field("Fill"), "Empty");
}

TEST_F(LanguageTest, FailuresAreLoggedAndKeepWhatWasAdded) {
    struct Case {
        const char* content; // nullptr: no file
        const char* logged;
        std::vector<std::string> keys;
    };
    // Loading stops at the first faulty entry and keeps what came before it: one stays, bad is
    // logged, two is never added. In the last case g.x has already produced g_x, so the top-level
    // g_x is a duplicate that stops the load before z.
    const Case cases[] = {
        {nullptr, "Cannot find ", {}},
        {"", "Invalid Content.", {}},
        {R"({"one": {"en": "1"}, "bad": "text", "two": {"en": "2"}})", "bad", {"one"}},
        {R"({"g": {"x": {"en": "1"}}, "g_x": {"en": "again"}, "z": {"en": "z"}})", "g_x", {"g_x"}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh start: a table left from the previous case would be returned by
        // Init unchanged, old log lines could satisfy the check, and an old file would spoil the
        // case without one.
        LocalizedTranslate::ResetForTests();
        log->Clear();
        std::filesystem::remove(Packaged() / "texts.json");
        if (c.content) Write("texts.json", c.content);
        // The table is returned even when its load fails afterwards, so the log is where the
        // failure can be seen.
        const auto table = LocalizedTranslate::Init(std::nullopt, "texts.json");
        Frames(2);
        EXPECT_TRUE(log->Contains(Engine::LogType::Error, c.logged)) << (c.content ? c.content : "no file");
        std::vector<std::string> keys;
        for (const auto& entry : table->Translates()) keys.push_back(entry.first);
        EXPECT_EQ(keys, c.keys) << (c.content ? c.content : "no file");
    }
}

TEST_F(LanguageTest, WordTranslationsAreReadOnlyModels) {
    const auto word = std::make_shared<WordTranslation>(Object(R"({"fr": "Oui", "en": "Yes", "n": 3})"));
    // Values are kept as text, so the number 3 prints like the words. An unknown language falls
    // back to English, and an empty model has no answer even for en.
    EXPECT_EQ(word->ToString(), "{fr, Oui} {en, Yes} {n, 3} ");
    EXPECT_EQ(word->TryGetTranslation("xx"), "Yes");
    EXPECT_EQ(WordTranslation().ToString(), "");
    EXPECT_EQ(WordTranslation().TryGetTranslation("en"), std::nullopt);
    EXPECT_THROW(word->ToJSON(), Vorbex::Libs::JSON::NotImplementedError);
    EXPECT_THROW(word->GetPageIndex("id"), Vorbex::Libs::JSON::NotImplementedError);
}

TEST_F(LanguageTest, CaseMappingCoversTheLettersOfTheSupportedLanguages) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"épée Ça ÿ", "ÉPÉE ÇA Ÿ", "épée ça ÿ"},
        {"straße", "STRAßE", "straße"},
        {"Łódź Œuvre ı İ ſ", "ŁÓDŹ ŒUVRE I İ S", "łódź œuvre ı i ſ"},
        {"σοφός Ά", "ΣΟΦΌΣ Ά", "σοφός ά"},
        {"Жёлтый ґ Ӂ", "ЖЁЛТЫЙ Ґ Ӂ", "жёлтый ґ ӂ"},
        {"\u00B5 ✓ 😀 日本", "\u039C ✓ 😀 日本", "\u00B5 ✓ 😀 日本"},
        // Bytes that are not UTF-8 pass through.
        {"a\xff\xc3z", "A\xff\xc3Z", "a\xff\xc3z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(TextCase::ToLower(c.text), c.lower) << c.text;
    }
}

TEST_F(LanguageTest, CompositeFormatWithOneArgument) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // Doubled braces are literal, so {{0}} prints {0}. A width of 3 pads on the left and -3 on the
    // right. The N2 specifier has no effect because the argument is text.
    const Case cases[] = {
        {"{0} rings", "3 rings"}, {"{{0}} {0}", "{0} 3"}, {"[{0,3}]", "[  3]"}, {"[{0,-3}]", "[3  ]"},
        {"{0:N2}", "3"},          {"no place", "no place"}, {"}}{0}{{", "}3{"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizedTextBehaviour::Format(c.format, "3"), c.expected) << c.format;
    // These fail on an index beyond the single argument, an unpaired or unclosed brace, a name
    // instead of a number, and a comma without a width.
    for (const char* bad : {"{1}", "{", "}", "{0", "{x}", "{0,}"})
        EXPECT_THROW(LocalizedTextBehaviour::Format(bad, "3"), FormatError) << bad;
}

TEST_F(LanguageTest, TheBehaviourShowsTheTranslationInItsTextOrTextMesh) {
    Load();
    auto widget = Engine::GameObject::Create("label");
    const auto text = widget->AddComponent<Engine::Text>();
    text->SetText("scene text");
    auto label = widget->AddComponent<LocalizedTextBehaviour>();
    label->LocalizedKey = "count";
    // The translation becomes a format: count is "{0} rings", so DefaultValue gives "0 rings"
    // until SetValue(3) turns it into "3 rings".
    label->UsesEndedValue = true;
    label->DefaultValue = "0";

    auto world = Engine::GameObject::Create("sign");
    const auto mesh = world->AddComponent<Engine::TextMesh>();
    const auto renderer = world->AddComponent<Engine::MeshRenderer>();
    auto sign = world->AddComponent<LocalizedTextBehaviour>();
    sign->LocalizedKey = "greet";
    sign->UsesEndedValue = true;
    sign->CaseType = TEXTCASE_TYPE::UPPER_CASE;
    sign->TextMeshSortingLayer = "Front";

    // The first frame writes the text, so the fields of both behaviours are set before it.
    Frame();
    EXPECT_EQ(text->GetText(), "0 rings");
    EXPECT_TRUE(label->isText);
    label->SetValue(3);
    EXPECT_EQ(text->GetText(), "3 rings");
    EXPECT_EQ(label->EndedValue(), "3");

    EXPECT_FALSE(sign->isText);
    EXPECT_EQ(renderer->SortingLayerName(), "Front");
    // Case is applied after formatting, so the inserted é is raised together with the translation.
    // A changed CaseType shows at the next value set.
    sign->SetValue(std::string("é"));
    EXPECT_EQ(mesh->GetText(), "ÉPÉE É");
    sign->CaseType = TEXTCASE_TYPE::LOWER_CASE;
    sign->SetEndedValue("ÀB");
    EXPECT_EQ(mesh->GetText(), "épée àb");
}

TEST_F(LanguageTest, WithoutATableTheSceneTextStaysAndWithoutATextTheBehaviourFails) {
    auto widget = Engine::GameObject::Create("label");
    const auto text = widget->AddComponent<Engine::Text>();
    text->SetText("scene text");
    auto label = widget->AddComponent<LocalizedTextBehaviour>();
    label->LocalizedKey = "hello";
    auto bare = Engine::GameObject::Create("bare");
    // This object has neither Text nor TextMesh, which leads to the logged message checked at the
    // end.
    bare->AddComponent<LocalizedTextBehaviour>();
    Frame();
    EXPECT_EQ(text->GetText(), "scene text");
    label->SetValue(1.5);
    EXPECT_EQ(text->GetText(), "scene text");
    EXPECT_TRUE(log->Contains("LocalizedText need a Text or TextMesh component !"));
}

} // namespace
} // namespace BackendTests
