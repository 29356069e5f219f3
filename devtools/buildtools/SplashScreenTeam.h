#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::Nimbrel {

// The splash screen of a build team's builds: one picture per orientation on a background colour. Data for the
// build only: nothing in the program shows it.
class SplashScreenTeam {
public:
    static constexpr std::string_view kFolder = "Assets/Dovix/Sources/SplashScreens/";

    // Both paths are taken inside kFolder.
    SplashScreenTeam(const std::string& portraitPath, const std::string& landscapePath, Engine::Color backgroundColor);

    std::string PortraitPath;
    std::string LandscapePath;
    Engine::Color BackgroundColor;

    using Row = std::shared_ptr<SplashScreenTeam>;

    // The rows of the table, built on first use.
    static const Row& Default();
    static const Row& DovixStudio();
    static const Row& BrightmoorLabs();
    // A person's row by the picture's file name without ".png" (e.g. "ada_quill"); null for none.
    static Row Person(std::string_view name);
    // Every row, Default first.
    static const std::vector<Row>& All();
};

} // namespace Vorbex::Services::Nimbrel
