#pragma once

#include "engine/scene/Behaviour.h"
#include "foundation/errors/InvalidCastError.h"
#include "game/levelgenerator/PatternChooser.h"
#include "game/levelgenerator/PatternData.h"
#include "game/levelgenerator/PatternPicker.h"
#include "game/levelgenerator/PatternSpawner.h"

#include <memory>
#include <string>

namespace Vorbex::Services::GameTools::LevelGenerator {

// Joins a chooser, a picker and a spawner into a level generator. The assets are set before the object wakes
// (they come with the scene); waking hands them the generator.
class LevelGeneratorBehaviour : public Engine::Behaviour {
public:
    void Awake() override { Init(); }
    void Init();

    Pattern Spawn(const PatternData& data);

    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternPicker> GetPicker() const { return PatternPicker; }
    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternChooser> GetChooser() const { return PatternChooser; }
    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternSpawner> GetSpawner() const { return PatternSpawner; }
    // None when unset; InvalidCastError when the asset is of another type.
    template <class T>
    std::shared_ptr<T> GetPicker() const {
        return As<T>(PatternPicker, "picker");
    }
    template <class T>
    std::shared_ptr<T> GetChooser() const {
        return As<T>(PatternChooser, "chooser");
    }
    template <class T>
    std::shared_ptr<T> GetSpawner() const {
        return As<T>(PatternSpawner, "spawner");
    }

    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternPicker> PatternPicker;
    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternChooser> PatternChooser;
    std::shared_ptr<Vorbex::Services::GameTools::LevelGenerator::PatternSpawner> PatternSpawner;

private:
    template <class T, class Base>
    static std::shared_ptr<T> As(const std::shared_ptr<Base>& asset, const char* what) {
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) throw InvalidCastError(std::string("The generator's ") + what + " is of another type.");
        return typed;
    }
};

} // namespace Vorbex::Services::GameTools::LevelGenerator
