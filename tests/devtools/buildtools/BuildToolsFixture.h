/*
 * Gives each build-file test a private working folder and puts the process back as it was
 * afterwards. The current folder and "WORKSPACE" belong to the whole process, so SetUp saves both
 * before changing them and TearDown restores them. The read helpers use relative paths and work
 * only between those two calls.
 */
#pragma once

#include "devtools/buildtools/BuildTeam.h"
#include "engine/settings/Files.h"
#include "tests/backend/application/AppFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace DevtoolsTests {

// The administrator's working copy: the backend fixture run from a fresh temporary folder holding the shipped
// build templates where the tooling reads them, with "WORKSPACE" unset.
class BuildToolsFixture : public BackendTests::AppFixture {
protected:
    using BuildTeam = Vorbex::Services::Nimbrel::BuildTeam;

    void SetUp() override {
        AppFixture::SetUp();
        // Copied into a string at once, since the pointer from getenv may not outlive the unsetenv
        // that follows.
        if (const char* workspace = std::getenv("WORKSPACE")) savedWorkspace_ = workspace;
        ::unsetenv("WORKSPACE");
        savedDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        for (const auto templateFile : {BuildTeam::kFastFileTemplate, BuildTeam::kAppFileTemplate}) {
            const std::filesystem::path relative(templateFile);
            std::filesystem::create_directories(relative.parent_path());
            // The target is relative and lands in the temporary folder, so the change of folder
            // must come first.
            std::filesystem::copy_file(std::filesystem::path(JEWEL_SOURCE_DIR) / relative, relative);
        }
    }
    void TearDown() override {
        // Steps out of the temporary folder before its member object is destroyed.
        std::filesystem::current_path(savedDirectory_);
        if (savedWorkspace_) ::setenv("WORKSPACE", savedWorkspace_->c_str(), 1);
        AppFixture::TearDown();
    }

    static std::string Read(std::string_view relative) { return Engine::Files::ReadAllText(std::string(relative)); }
    static std::string FastFile() { return Read(BuildTeam::FastFilePath); }
    static std::string AppFile() { return Read(BuildTeam::AppFilePath); }

    TestSupport::TempFolder folder{"jewel-buildtools"};

private:
    std::filesystem::path savedDirectory_;
    std::optional<std::string> savedWorkspace_;
};

} // namespace DevtoolsTests
