// The level generator's samples over a generator with a classic spawner and the samples' own piece.

#include "devtools/samples/CustomPatternDescriptor.h"
#include "devtools/samples/DebugLevelController.h"
#include "devtools/samples/InfiniteLevelController.h"
#include "devtools/samples/StageLevelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levelgenerator/ClassicSpawner.h"
#include "game/levelgenerator/DebugChooser.h"
#include "game/levelgenerator/DeckPicker.h"
#include "game/levelgenerator/StageChooser.h"
#include "tests/backend/cache/CacheFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using namespace Vorbex::Services::GameTools::LevelGenerator;

// Notes the data of each spawn, answering with one piece.
class RecordingChooser : public PatternChooser {
public:
    // The same piece answers every spawn, so it serves as a template and must be set before the
    // first press. The data is copied into seen, one entry per spawn in order.
    Pattern GetPattern(const PatternData& data) override {
        seen.push_back(data);
        return piece;
    }
    Pattern piece;
    std::vector<PatternData> seen;
};

// The stage chooser, noting the data of each spawn and the frame it came in.
class RecordingStageChooser : public StageChooser {
public:
    Pattern GetPattern(const PatternData& data) override {
        // Noted before the base class chooses, so the entry exists whatever the choice turns out
        // to be. The frame number is what lets the test tell one spawn per frame from several at
        // once.
        seen.push_back({GetInt(data, "level"), GetInt(data, "index"), Engine::Time::FrameCount()});
        return StageChooser::GetPattern(data);
    }
    struct Seen {
        std::int32_t level;
        std::int32_t index;
        int frame;
        // ElementsAre needs equality to compare the entries; the defaulted operator compares
        // level, index and frame.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
};

// Controller must run before Positions or any use of generator, as it fills the fields that they
// read.
class LevelSamples : public BackendTests::CacheFixture {
protected:
    // An inactive piece 10 units long along z.
    static Pattern Piece(const std::string& name) {
        auto object = GameObject::Create(name);
        object->SetActive(false);
        auto end = GameObject::Create("End");
        end->GetTransform()->SetParent(object->GetTransform(), false);
        // The end point sets where the next piece begins: with the line starting at (3, 0, 0), the
        // second piece stands at z 10 and the third at z 20.
        end->GetTransform()->SetLocalPosition(Vector3(0, 0, 10));
        auto piece = object->AddComponent<CustomPatternDescriptor>();
        piece->SetEndPoint(Ref<Engine::Transform>(end->GetTransform()));
        return Pattern(piece);
    }

    // A controller of type T on a generator over the chooser, its line beginning at (3, 0, 0); started.
    template <class T>
    Ref<T> Controller(std::shared_ptr<PatternChooser> chooser) {
        auto object = GameObject::Create("Generator");
        // Kept inactive while the picker, chooser and spawner are assigned, so that the generator
        // becomes active only once all three are there.
        object->SetActive(false);
        generator = object->AddComponent<LevelGeneratorBehaviour>();
        generator->PatternPicker = std::make_shared<DeckPicker>();
        generator->PatternChooser = std::move(chooser);
        generator->PatternSpawner = std::make_shared<ClassicSpawner>();
        object->SetActive(true);
        begin = GameObject::Create("Begin");
        // Away from the origin, so that a line which ignored beginTransform would show in the
        // positions.
        begin->GetTransform()->SetPosition(Vector3(3, 0, 0));
        auto controller = GameObject::Create("Controller")->AddComponent<T>();
        // Both references are given before the frame that starts the controller.
        controller->generator = generator;
        controller->beginTransform = Ref<Engine::Transform>(begin->GetTransform());
        Frame();
        return controller;
    }
    // World positions in the order the spawner lists its current pieces, read from the live list
    // at each call.
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> positions;
        for (const auto& piece : generator->GetSpawner()->GetCurrentPatterns())
            positions.push_back(piece->GetTransform()->Position());
        return positions;
    }

    Ref<LevelGeneratorBehaviour> generator;
    Ref<GameObject> begin;
};

TEST_F(LevelSamples, EachInfinitePressSpawnsForTheScoreAndAddsTen) {
    auto chooser = std::make_shared<RecordingChooser>();
    chooser->piece = Piece("p");
    auto controller = Controller<InfiniteLevelController>(chooser);

    // No frame passes between the presses or before the checks, so each press has to spawn at
    // once.
    for (int press = 0; press < 3; ++press) controller->GenerateLevel();
    std::vector<std::int32_t> scores;
    for (const auto& data : chooser->seen) {
        // The score is the only entry handed to the chooser.
        EXPECT_EQ(data.size(), 1u);
        scores.push_back(GetInt(data, "score"));
    }
    EXPECT_THAT(scores, ElementsAre(0, 10, 20));
    // The score rises after the spawn: the third press uses 20 and leaves 30 for the next.
    EXPECT_EQ(controller->ScoreToSpawn, 30);
    EXPECT_THAT(Positions(), ElementsAre(Vector3(3, 0, 0), Vector3(3, 0, 10), Vector3(3, 0, 20)))
        << "the line begins at beginTransform";
    for (const auto& piece : generator->GetSpawner()->GetCurrentPatterns())
        EXPECT_TRUE(piece->GetGameObject()->ActiveSelf()) << "shown once spawned";
}

TEST_F(LevelSamples, TheStageSampleSpawnsEachPositionOfTheLevelOnePerFrame) {
    auto chooser = std::make_shared<RecordingStageChooser>();
    // The levels differ in length, two pieces against three, so the number of spawns shows which
    // one was used. Index 1 is "second".
    chooser->ScriptedLevels = {{"first", {Piece("a"), Piece("b")}}, {"second", {Piece("c"), Piece("d"), Piece("e")}}};
    auto controller = Controller<StageLevelController>(chooser);
    controller->LevelToSpawn = 1;

    controller->GenerateLevel();
    // Read after the press but before any frame, so it is the frame of the press itself, in which
    // index 0 is expected.
    const int pressed = Engine::Time::FrameCount();
    // Five frames for a level that needs two more after the press; the spare ones would reveal a
    // spawn past its end.
    for (int i = 0; i < 5; ++i) Frame();
    using Seen = RecordingStageChooser::Seen;
    EXPECT_THAT(chooser->seen, ElementsAre(Seen{1, 0, pressed}, Seen{1, 1, pressed + 1}, Seen{1, 2, pressed + 2}));
    EXPECT_THAT(Positions(), ElementsAre(Vector3(3, 0, 0), Vector3(3, 0, 10), Vector3(3, 0, 20)));
}

TEST_F(LevelSamples, DespawnAllRemovesEveryPieceAndTheLineBeginsAgain) {
    auto chooser = std::make_shared<DebugChooser>();
    chooser->DebugPattern = Piece("p");
    auto controller = Controller<DebugLevelController>(chooser);
    controller->GenerateLevel();
    controller->GenerateLevel();
    // A copy of the list, so the references can still be examined after the spawner has dropped
    // its pieces.
    const auto pieces = generator->GetSpawner()->GetCurrentPatterns();
    ASSERT_EQ(pieces.size(), 2u);

    controller->DespawnAll();
    // The checks for removal and destruction come after one full frame, not directly after the
    // call.
    Frame();
    EXPECT_TRUE(generator->GetSpawner()->GetCurrentPatterns().empty());
    for (const auto& piece : pieces) EXPECT_EQ(piece, nullptr) << "each piece destroys itself";
    EXPECT_NE(chooser->DebugPattern, nullptr) << "the template stays";

    controller->GenerateLevel();
    // Two pieces had moved the line's end to z 20; the new piece at z 0 shows that despawning also
    // set the line back.
    EXPECT_THAT(Positions(), ElementsAre(Vector3(3, 0, 0)));
}

} // namespace
