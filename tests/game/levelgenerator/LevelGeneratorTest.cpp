/*
 * Checks how a level generator turns a request into a placed piece. A chooser decides what is
 * wanted, a deck picker resolves a deck name and index to a template, and a spawner copies the
 * template and lays the copy at the end of the previous one. Tests wire these parts to a
 * generator, call Spawn with a score, level or index, and compare the copies' names with their
 * templates. The stage tests also read the preferences, where picks are saved so that a level
 * comes back the same after a restart.
 */
#include "game/levelgenerator/LevelGeneratorBehaviour.h"

#include "backend/cache/DataCache.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/json/JSON.h"
#include "game/levelgenerator/ClassicSpawner.h"
#include "game/levelgenerator/DebugChooser.h"
#include "game/levelgenerator/DeckPicker.h"
#include "game/levelgenerator/InfiniteChooser.h"
#include "game/levelgenerator/StageChooser.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Vorbex::Services::DevTools::Cache::DataCache;
using namespace Vorbex::Services::GameTools::LevelGenerator;

// A piece of 10 units along z, ending at its child "End"; like the sample's piece it shows itself once spawned
// and destroys itself when despawned.
class Piece : public PatternDescriptor {
public:
    // Templates are inactive, so a copy stays hidden until it is switched on here.
    void AfterSpawn() override { GetGameObject()->SetActive(true); }
    void BeforeDespawn() override {
        ++despawns;
        Engine::Object::Destroy(Ref<Engine::Object>(GetGameObject()));
    }
    void SetEnd(Ref<Engine::Transform> end) { endPoint = std::move(end); }
    // Static so that the count outlives the pieces, which destroy themselves in the same call.
    // SetUp sets it back to zero.
    inline static int despawns = 0;
};

using Names = std::vector<std::string>;

// The backend's cache fixture: in-memory preferences, a pinned clock, a fresh data cache.
class LevelGeneratorTest : public BackendTests::CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        Engine::Random::ResetForTests();
        Piece::despawns = 0;
    }

    // An inactive template named `name`.
    static Pattern Template(const std::string& name) {
        auto object = GameObject::Create(name);
        object->SetActive(false);
        auto end = GameObject::Create("End");
        // The end point is a child, so each copy brings its own. Attaching it without keeping its
        // world position leaves the local offset of 10 as the piece's length.
        end->GetTransform()->SetParent(object->GetTransform(), false);
        end->GetTransform()->SetLocalPosition(Vector3(0, 0, 10));
        auto piece = object->AddComponent<Piece>();
        piece->SetEnd(Ref<Engine::Transform>(end->GetTransform()));
        return Pattern(piece);
    }
    static std::vector<Pattern> Templates(const std::string& prefix, int count) {
        std::vector<Pattern> list;
        for (int i = 0; i < count; ++i) list.push_back(Template(prefix + std::to_string(i)));
        return list;
    }
    // A generator over the given chooser, a deck picker and a classic spawner, woken with its assets set.
    Ref<LevelGeneratorBehaviour> Generator(std::shared_ptr<PatternChooser> chooser,
                                           std::vector<DeckDescritption> decks = {}) {
        auto object = GameObject::Create("Generator");
        // The object stays inactive while its parts are assigned, so the behaviour wakes on the
        // later SetActive(true) and finds the chooser, picker and spawner in place.
        object->SetActive(false);
        auto generator = object->AddComponent<LevelGeneratorBehaviour>();
        auto picker = std::make_shared<DeckPicker>();
        picker->Decks = std::move(decks);
        generator->PatternPicker = picker;
        generator->PatternChooser = std::move(chooser);
        generator->PatternSpawner = std::make_shared<ClassicSpawner>();
        object->SetActive(true);
        return generator;
    }
    // The template a spawned copy came from.
    static std::string Origin(const Pattern& copy) {
        std::string name = copy->GetGameObject()->Name();
        const std::string suffix = "(Clone)";
        // Cuts the suffix that copying adds, so "p0(Clone)" gives "p0". Names without it come back
        // unchanged.
        if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
        return name;
    }
    static Names SpawnNames(LevelGeneratorBehaviour& generator, int count, const PatternData& data = {}) {
        Names names;
        for (int i = 0; i < count; ++i) names.push_back(Origin(generator.Spawn(data)));
        return names;
    }
};

TEST_F(LevelGeneratorTest, DebugLevelRepeatsItsListAndPiecesLieEndToEnd) {
    auto chooser = std::make_shared<DebugChooser>();
    chooser->DebugMode = DebugChooser::DEBUG_MODE::LEVEL;
    chooser->DebugLevel = Templates("p", 3);
    // A count left from an earlier run: waking the generator must return it to 0, or the level
    // would not start at p0.
    chooser->nbSpawned = 7;
    auto generator = Generator(chooser);
    EXPECT_EQ(chooser->nbSpawned, 0);

    EXPECT_EQ(SpawnNames(*generator, 5), (Names{"p0", "p1", "p2", "p0", "p1"}));
    const auto pieces = generator->GetSpawner()->GetCurrentPatterns();
    ASSERT_EQ(pieces.size(), 5u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Each piece is 10 long, so the five start at 0, 10, 20, 30 and 40 along z.
        EXPECT_EQ(pieces[i]->GetTransform()->Position(), Vector3(0, 0, 10.0f * static_cast<float>(i))) << i;
        EXPECT_EQ(pieces[i]->GetTransform()->Parent(), generator->GetTransform());
        EXPECT_TRUE(pieces[i]->GetGameObject()->ActiveSelf());
    }

    // The mode is read at each spawn, so a change takes effect on a generator that is already
    // running.
    chooser->DebugMode = DebugChooser::DEBUG_MODE::PATTERN;
    chooser->DebugPattern = chooser->DebugLevel[2];
    EXPECT_EQ(SpawnNames(*generator, 2), (Names{"p2", "p2"}));
}

TEST_F(LevelGeneratorTest, DespawnAllCallsEachLivePieceAndTheNextPieceStillFollowsTheLastEnd) {
    auto chooser = std::make_shared<DebugChooser>();
    chooser->DebugPattern = Template("p");
    auto generator = Generator(chooser);
    auto spawner = generator->GetSpawner<ClassicSpawner>();
    auto start = GameObject::Create("Start");
    start->GetTransform()->SetPosition(Vector3(5, 0, 0));
    spawner->SetPreviousEndTransform(Ref<Engine::Transform>(start->GetTransform()));

    SpawnNames(*generator, 3);
    // Destroyed behind the spawner's back, which leaves a dead entry in the middle of its list.
    // DespawnAll has to pass over it, so two of the three pieces count a despawn.
    Engine::Object::DestroyImmediate(Ref<Engine::Object>(spawner->GetCurrentPatterns()[1]->GetGameObject()));
    spawner->DespawnAll();
    EXPECT_EQ(Piece::despawns, 2);
    EXPECT_TRUE(spawner->GetCurrentPatterns().empty());
    // Lets the pending destruction happen, so that the last end point is gone before the next
    // spawn.
    Frame();

    // The last end point went with its piece: the next piece starts at the origin.
    EXPECT_EQ(generator->Spawn({})->GetTransform()->Position(), Vector3(0, 0, 0));
    spawner->SetPreviousEndTransform(Ref<Engine::Transform>(start->GetTransform()));
    EXPECT_EQ(generator->Spawn({})->GetTransform()->Position(), Vector3(5, 0, 0));
}

TEST_F(LevelGeneratorTest, TypedGettersGiveNoneWhenUnsetAndFailOnAnotherType) {
    auto generator = Generator(std::make_shared<DebugChooser>());
    EXPECT_TRUE(generator->GetChooser<DebugChooser>());
    EXPECT_TRUE(generator->GetPicker<DeckPicker>());
    EXPECT_THROW(generator->GetChooser<StageChooser>(), InvalidCastError);
    // An unset chooser is not a failed cast: the same request that threw above now gives null.
    generator->PatternChooser = nullptr;
    EXPECT_EQ(generator->GetChooser<StageChooser>(), nullptr);
}

TEST_F(LevelGeneratorTest, InfiniteLevelPlaysTheScriptThenDecksByScore) {
    auto chooser = std::make_shared<InfiniteChooser>();
    chooser->ScriptedPatterns = Templates("intro", 2);
    // Each config holds a name, the highest score it serves and its deck weights. They are tried
    // in order, so 0 to 10 goes to the first and 11 to 20 to the second. The last takes whatever
    // is left: 21 and 1000 land there although its limit is 5. "Never" has weight 0 and no deck,
    // so drawing it would fail.
    chooser->ProceduralConfigs = {{"warm-up", 10, {{"Easy", 1.0f}}},
                                  {"middle", 20, {{"Hard", 2.0f}, {"Never", 0.0f}}},
                                  {"late", 5, {{"Tricky", 1.0f}}}};
    auto generator = Generator(chooser, {{"Easy", Templates("e", 1)},
                                         {"Hard", Templates("h", 1)},
                                         {"Tricky", Templates("t", 1)}});

    Names names;
    // The first two spawns come from the script whatever the score, so the third score is the
    // first to reach a config.
    for (int score : {0, 0, 0, 10, 11, 20, 21, 1000}) names.push_back(Origin(generator->Spawn({{"score", score}})));
    EXPECT_EQ(names, (Names{"intro0", "intro1", "e0", "e0", "h0", "h0", "t0", "t0"}));
    // Just the scripted pieces are counted, so the count stops at the length of the script.
    EXPECT_EQ(chooser->nbSpawned, 2);

    // Without configs the last scripted piece repeats.
    chooser->ProceduralConfigs.clear();
    EXPECT_EQ(SpawnNames(*generator, 2), (Names{"intro1", "intro1"}));
}

TEST_F(LevelGeneratorTest, WeightedDeckNamesFollowTheirShares) {
    const ProceduralInfiniteConfig config{"", 0, {{"A", 1.0f}, {"B", 3.0f}, {"Zero", 0.0f}}};
    // The weights add up to 4, so B's share is 3/4. Over 4000 draws that share has a standard
    // deviation of about 0.007, which puts the tolerance of 0.03 beyond four deviations; the fixed
    // seed makes the run repeatable.
    Engine::Random::InitState(42);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[config.RandomDeckName()];
    EXPECT_EQ(counts.count("Zero"), 0u);
    EXPECT_NEAR(counts["B"] / 4000.0, 0.75, 0.03);
}

TEST_F(LevelGeneratorTest, DeckNames) {
    auto picker = std::make_shared<DeckPicker>();
    picker->Decks = {{"Ruby", Templates("r", 3)}, {"Gold", Templates("g", 1)}, {" Spaced", Templates("s", 1)}};
    const auto pick = [&picker](PatternData data) {
        PatternData output;
        // The picker hands back the template itself and not a copy, so the name needs no suffix
        // removed.
        const Pattern piece = picker->GetPattern(data, output);
        return std::make_pair(piece->GetGameObject()->Name(), output);
    };

    // Letter case is ignored; the output names the deck as written and the index used (clamped).
    auto [piece, output] = pick({{"name", "rUBY"}, {"index", 1}});
    EXPECT_EQ(piece, "r1");
    EXPECT_EQ(output, (PatternData{{"name", "Ruby"}, {"index", 1}}));
    // Ruby has three pieces, so index 99 becomes 2. For -5 just the deck's name is checked, not
    // the index.
    EXPECT_EQ(pick({{"name", "Ruby"}, {"index", 99}}).second.at("index"), PatternDataValue(2));
    EXPECT_EQ(pick({{"name", "Ruby"}, {"index", -5}}).second.at("name"), PatternDataValue("Ruby"));

    const std::set<std::string> any{"r0", "r1", "r2", "g0", "s0"};
    // The draws are random, so the checks are repeated and accept each deck that the request
    // allows.
    for (int i = 0; i < 20; ++i) {
        const std::string joined = pick({{"name", "Gold,Ruby"}}).first;
        EXPECT_TRUE(joined == "g0" || joined.starts_with("r")) << joined;
        // The space after the comma stays: " Spaced" is a deck, so this never fails.
        EXPECT_NO_THROW(pick({{"name", "Gold, Spaced"}}));
        EXPECT_TRUE(any.contains(pick({{"name", "RANDOM"}}).first));
    }
    // The keyword is matched in capitals only, so "random" is looked up as a deck. Names are not
    // trimmed either: " Ruby", "Ruby " and "Spaced" each differ from a deck by one space.
    for (const char* unknown : {"random", " Ruby", "Spaced", "Ruby ", ""}) {
        try {
            pick({{"name", unknown}});
            ADD_FAILURE() << "'" << unknown << "' found a deck";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Name doesn't exists") << unknown;
        }
    }
    // The same word in lower case is an ordinary deck name.
    picker->Decks.push_back({"Random", Templates("x", 1)});
    EXPECT_EQ(pick({{"name", "random"}}).first, "x0");
}

// Two scripted levels, then levels 2 to 3 (a drawn Ruby piece, then Gold piece 0) and 4 to 9 (three drawn Ruby
// pieces). Ruby has many pieces, so a level rebuilt from fresh draws would differ.
class StageChooserTest : public LevelGeneratorTest {
protected:
    void SetUp() override {
        LevelGeneratorTest::SetUp();
        ruby = Templates("r", 8);
        gold = Templates("g", 2);
        scripted = {{"first", Templates("a", 2)}, {"second", Templates("b", 1)}};
    }
    // Builds a new chooser over the same templates at each call, so two generators share no picks
    // except through the saved data.
    std::shared_ptr<StageChooser> Chooser() const {
        auto chooser = std::make_shared<StageChooser>();
        chooser->ScriptedLevels = scripted;
        // An entry is a deck name, whether its piece is drawn, and the index used when it is not.
        // Both ends of a range belong to it. The scripted levels take numbers 0 and 1, so the
        // ranges begin at 2.
        chooser->ProceduralLevels = {{"early", 2, 3, {{"Ruby", true, 0}, {"Gold", false, 0}}},
                                     {"later", 4, 9, {{"Ruby", true, 0}, {"Ruby", true, 0}, {"Ruby", true, 0}}}};
        return chooser;
    }
    Ref<LevelGeneratorBehaviour> StageGenerator(std::shared_ptr<StageChooser> chooser) {
        return Generator(std::move(chooser), {{"Ruby", ruby}, {"Gold", gold}});
    }
    static Names Level(LevelGeneratorBehaviour& generator, int level) {
        Names names;
        // The chooser gives the length, and each index from 0 up to it is then spawned once: three
        // spawns for level 7.
        const int length = generator.GetChooser<StageChooser>()->GetLevelLength(level);
        for (int i = 0; i < length; ++i) names.push_back(Origin(generator.Spawn({{"level", level}, {"index", i}})));
        return names;
    }
    static std::string Saved() {
        // The cache wraps what it stores; the saved levels are the first element of its "data"
        // list.
        return Vorbex::Libs::JSON::JSON::Parse(Engine::Preferences::GetString("LEVEL_GENERATOR_STAGE_SAVED"))
            ->Get("data")
            ->Get(0)
            ->ToString();
    }

    std::vector<Pattern> ruby, gold;
    std::vector<ScriptedStageLevel> scripted;
};

TEST_F(StageChooserTest, AScriptedLevelIsLaidOutAsWrittenAndNeverSaved) {
    auto generator = StageGenerator(Chooser());
    EXPECT_EQ(Level(*generator, 0), (Names{"a0", "a1"}));
    EXPECT_EQ(Level(*generator, 1), (Names{"b0"}));
    // Indices and (with no procedural levels) level numbers are clamped into the script.
    EXPECT_EQ(Origin(generator->Spawn({{"level", 0}, {"index", 7}})), "a1");
    auto scriptOnly = Chooser();
    scriptOnly->ProceduralLevels.clear();
    auto other = StageGenerator(scriptOnly);
    // Level 40 becomes 1, the last scripted level, and -3 becomes 0.
    EXPECT_EQ(Origin(other->Spawn({{"level", 40}, {"index", 0}})), "b0");
    EXPECT_EQ(Origin(other->Spawn({{"level", -3}, {"index", 1}})), "a1");
    EXPECT_EQ(scriptOnly->GetLevelLength(-3), 2);
    // A scripted level is already fixed, so there is no pick to remember.
    EXPECT_FALSE(DataCache::HasDataKey("LEVEL_GENERATOR_STAGE_SAVED"));
}

TEST_F(StageChooserTest, AProceduralLevelIsRebuiltTheSameAfterARestart) {
    auto generator = StageGenerator(Chooser());
    const Names level2 = Level(*generator, 2);
    const Names level7 = Level(*generator, 7);
    ASSERT_EQ(level2.size(), 2u);
    // The Gold entry is not drawn, so its piece is known in advance; the first piece of this level
    // is the drawn one.
    EXPECT_EQ(level2[1], "g0");
    ASSERT_EQ(level7.size(), 3u);

    // The stored form: level, then position, then the deck's name and the piece index; no expiry, and listed
    // with the keys a log-out removes.
    const std::string stored = Engine::Preferences::GetString("LEVEL_GENERATOR_STAGE_SAVED");
    EXPECT_NE(stored.find("\"lifetime\":-1"), std::string::npos) << stored;
    EXPECT_NE(Engine::Preferences::GetString("key_for_keys").find("LEVEL_GENERATOR_STAGE_SAVED"), std::string::npos);
    const auto saved = Vorbex::Libs::JSON::JSON::Parse(Saved())->AsObject();
    EXPECT_EQ(saved->Keys(), (std::vector<std::string>{"2", "7"}));
    EXPECT_EQ(saved->Get("2")->Get("1")->ToString(), R"({"name":"Gold","index":0})");
    // Ties the stored form to what was spawned: the index saved for the drawn third piece must
    // name the template that came out.
    EXPECT_EQ("r" + std::to_string(saved->Get("7")->Get("2")->Get("index")->AsInt()), level7[2]);

    // A new run: the cache starts empty and the generator is made again.
    Restart();
    auto again = StageGenerator(Chooser());
    // Level 7 is asked for before level 2, the reverse of the first run, so a match has to come
    // from the saved picks and not from random draws repeating in the same order.
    EXPECT_EQ(Level(*again, 7), level7);
    EXPECT_EQ(Level(*again, 2), level2);
}

TEST_F(StageChooserTest, ProceduralRangesAndTheCounterReset) {
    // Level 50 is in no range: the last procedural level.
    auto chooser = Chooser();
    EXPECT_EQ(chooser->GetLevelLength(50), 3);
    EXPECT_EQ(chooser->GetProceduralLevel(50).LevelDescription, "later");
    EXPECT_EQ(chooser->GetProceduralLevel(3).LevelDescription, "early");

    // With the reset, level 3 (one above the two scripted levels) is looked up as 1.
    chooser->ProceduralLevels = {{"one", 1, 1, {{"Gold", false, 1}}}, {"three", 3, 5, {{"Ruby", false, 4}}}};
    EXPECT_EQ(chooser->GetProceduralLevel(3).LevelDescription, "three");
    chooser->ResetCounterForProceduralLevels = true;
    EXPECT_EQ(chooser->GetProceduralLevel(3).LevelDescription, "one");
    auto generator = StageGenerator(chooser);
    // Spawning must apply the reset as well as the lookup does: range "one" asks for Gold piece 1,
    // while "three" would give a Ruby piece.
    EXPECT_EQ(Origin(generator->Spawn({{"level", 3}, {"index", 0}})), "g1");
    // The pick is saved under the level's own number.
    EXPECT_EQ(Saved(), R"({"3":{"0":{"name":"Gold","index":1}}})");
}

} // namespace
