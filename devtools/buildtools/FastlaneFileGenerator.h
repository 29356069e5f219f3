#pragma once

#include "backend/application/Application.h"
#include "foundation/templates/TemplateString.h"

#include <string>
#include <string_view>

namespace Vorbex::Services::DevTools::FastFile {

// Writes the mobile build tool's two pipeline files from templates. Every value lands inside a single-quoted
// string of the template, escaped for it, so no record text can change what the build script does. Passwords
// never reach the files: the Fastfile receives the names of the environment variables it reads them from when
// the build runs.
class FastlaneFileGenerator {
public:
    // The environment variables holding the Android upload key store's password and the record's key password.
    static constexpr std::string_view kAndroidStorePasswordVariable = "JEWEL_ANDROID_STORE_PASSWORD";
    static constexpr std::string_view kKeyStorePasswordVariable = "JEWEL_KEY_STORE_PASSWORD";
    // Where the engine's iOS build export puts the project's workspace, relative to the project.
    static constexpr std::string_view kProjectPath = "Builds/iOS/JewelWorkshop.xcworkspace";
    static constexpr std::string_view kAndroidStoreFile = "/android_account_key/private_key.keystore";
    static constexpr std::string_view kAndroidJsonKey = "/android_account_key/private_key.json";

    // Throws Engine::FileError when the template cannot be read or the file cannot be written.
    static void CreateFastFile(const Nimbrel::Application& app, const std::string& matchBranch,
                               const std::string& fastFilePath, const std::string& templateFilePath);
    static void CreateAppFile(const std::string& appId, const std::string& appleId, const std::string& itcTeamId,
                              const std::string& teamId, const std::string& path, const std::string& templateFilePath);
};

} // namespace Vorbex::Services::DevTools::FastFile
