/*
 * Fills the Fastfile and Appfile templates with the values of one application and one publishing
 * account. Both methods create the target's folder, collect escaped values under the placeholder
 * names, and leave the reading and writing to TemplateFile::replace. The Fastfile also depends on
 * the WORKSPACE environment variable, which prefixes its Android file paths.
 */
#include "devtools/buildtools/FastlaneFileGenerator.h"

#include "engine/log/Log.h"
#include "engine/settings/Files.h"
#include "foundation/templates/TemplateFile.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Vorbex::Services::DevTools::FastFile {
namespace {

using Dovix::Tools::Class::TemplateFile;
using Dovix::Tools::Class::TemplateString;

// The content of a single-quoted string of the build script: there, only a backslash and a quote are special.
std::string Escaped(std::string_view text) {
    // A single pass, so the added backslashes are not escaped again: it's becomes it\'s, and a\b
    // becomes a\\b.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out;
}

// A missing value becomes an empty string, so its placeholder still has an entry.
std::string EscapedOrEmpty(const std::optional<std::string>& text) { return Escaped(text.value_or(std::string())); }

void CreateParentFolder(const std::string& path) {
    // A bare file name has an empty parent, and there is no folder to create then.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !Engine::Files::DirectoryExists(folder)) Engine::Files::CreateDirectories(folder);
}

std::string EnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, which std::string must not be built from. Callers
    // cannot tell unset from empty.
    return value ? std::string(value) : std::string();
}

} // namespace

void FastlaneFileGenerator::CreateFastFile(const Nimbrel::Application& app, const std::string& matchBranch,
                                           const std::string& fastFilePath, const std::string& templateFilePath) {
    CreateParentFolder(fastFilePath);

    const std::string workspaceVariable = EnvironmentVariable("WORKSPACE");
    std::string workspace = workspaceVariable;
    if (workspace.empty()) {
        std::error_code ignored;
        // With the error code, a failure gives an empty path instead of an exception.
        workspace = std::filesystem::current_path(ignored).string();
    }
    // Uses the variable itself, not the fallback above, and adds no separator: when WORKSPACE is
    // unset, the path is kAndroidStoreFile alone.
    const std::string storeFile = workspaceVariable + std::string(kAndroidStoreFile);

    TemplateString::Replacement values;
    values.InsertOrAssign("APP_NAME", EscapedOrEmpty(app.Name));
    values.InsertOrAssign("MATCH_BRANCH", Escaped(matchBranch));
    values.InsertOrAssign("APP_IDENTIFIER", EscapedOrEmpty(app.AndroidAppId));
    // The literal word, not the local variable workspace.
    values.InsertOrAssign("PROJECT_KEY", Escaped("workspace"));
    values.InsertOrAssign("PROJECT_PATH", Escaped(kProjectPath));
    values.InsertOrAssign("ANDROID_STORE_FILE", Escaped(storeFile));
    values.InsertOrAssign("ANDROID_JSON_KEY", Escaped(workspaceVariable + std::string(kAndroidJsonKey)));
    // The constant's own text goes into the file; the environment is not read for it here.
    values.InsertOrAssign("ANDROID_STORE_PASSWORD", Escaped(kAndroidStorePasswordVariable));
    values.InsertOrAssign("KEY_STORE_NAME", EscapedOrEmpty(app.KeyStoreName));
    values.InsertOrAssign("KEY_STORE_PASSWORD", Escaped(kKeyStorePasswordVariable));

    Engine::Log::Info("TEST WITH WORKSPACE" + workspace + " so android should be " + storeFile);
    auto record = app.ToJSON(true);
    // Must come before the log line below, which prints the whole record.
    record->Remove("keystorePass");
    Engine::Log::Info("Application is: " + record->ToString());

    TemplateFile::replace(templateFilePath, fastFilePath, values);
}

void FastlaneFileGenerator::CreateAppFile(const std::string& appId, const std::string& appleId,
                                          const std::string& itcTeamId, const std::string& teamId,
                                          const std::string& path, const std::string& templateFilePath) {
    CreateParentFolder(path);
    TemplateString::Replacement values;
    values.InsertOrAssign("APP_ID", Escaped(appId));
    values.InsertOrAssign("APPLE_ID", Escaped(appleId));
    values.InsertOrAssign("ITC_TEAM_ID", Escaped(itcTeamId));
    values.InsertOrAssign("TEAM_ID", Escaped(teamId));
    TemplateFile::replace(templateFilePath, path, values);
}

} // namespace Vorbex::Services::DevTools::FastFile
