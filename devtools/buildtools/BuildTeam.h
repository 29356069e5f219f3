#pragma once

#include "backend/application/Application.h"
#include "backend/application/IBuildTeam.h"
#include "devtools/buildtools/SplashScreenTeam.h"
#include "engine/promise/Promise.h"
#include "foundation/json/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorbex::Services::Nimbrel {

// A publishing account of the maker (a person or a company) with its store accounts' identifiers and the splash
// screen of its builds. The administrator's application selection finds the workspace's team here and has it
// write the build-pipeline files of the selected application.
class BuildTeam : public IBuildTeam {
public:
    using Ptr = std::shared_ptr<BuildTeam>;

    static constexpr std::string_view AppFilePath = "fastlane/Appfile";
    static constexpr std::string_view FastFilePath = "fastlane/Fastfile";
    static constexpr std::string_view FastFileDir = "fastlane";
    static constexpr std::string_view kFastFileTemplate =
        "Assets/Dovix/VorbexSDK/Services/DevTools/Fastlane/Fastfile_template";
    static constexpr std::string_view kAppFileTemplate =
        "Assets/Dovix/VorbexSDK/Services/DevTools/Fastlane/Appfile_template";

    // BuildCompany is the name in lower case without blanks.
    BuildTeam(std::string name, std::string appleId, std::string itcTeamId, std::string teamId,
              SplashScreenTeam::Row splashScreen);
    BuildTeam(std::string name, std::string buildCompany, std::string appleId, std::string itcTeamId,
              std::string teamId, SplashScreenTeam::Row splashScreen);

    std::string AppleId;
    std::string ItcTeamId;
    std::string TeamId;
    std::string Name;
    std::string BuildCompany;
    SplashScreenTeam::Row SplashScreen;

    // The maker's company and its sister company.
    static const Ptr& DovixStudio();
    static const Ptr& BrightmoorLabs();
    // Every row (35), the two companies first.
    static const std::vector<Ptr>& All();
    // The rows the lookup sees (25): the maker's company first, then 24 people.
    static const std::vector<Ptr>& orderedList();

    // The first team of orderedList with exactly this name (case-sensitive); null for none or a null name.
    static Ptr FindBuildTeam(const std::optional<std::string>& name);
    // Name to Name for every team of orderedList, in its order.
    static Libs::JSON::OrderedMap<std::string, std::string> GetDictionary();

    // Once the selected application's load has settled, writes the build files for the record selected then
    // (ApplicationController::GetApplication()). Resolves false on any failure, never rejects.
    Engine::Promise<bool> LoadApplication() override;
    // The "fastlane" folder when missing, then the Fastfile and the Appfile (in that order) from their templates.
    void CreateFastLaneFiles(const Application& application) const;
};

} // namespace Vorbex::Services::Nimbrel
