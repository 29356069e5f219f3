/*
 * Gives each test its own temporary root with a packaged folder inside it, points the streaming
 * assets at that folder, and resets the static state of the services involved before and after the
 * test. Tests put files in place with Write, start a read, and step frames until the returned
 * promise settles. The static services outlive a test, so the reset on both sides keeps one test
 * from seeing another's folder, settings or patches.
 */
#pragma once

#include "backend/language/LanguageConverter.h"
#include "backend/language/LocalizedTranslate.h"
#include "backend/media/Media.h"
#include "backend/packaged/StreamingAssets.h"
#include "backend/patches/PatchingApplier.h"
#include "backend/settings/EnvironmentChecker.h"
#include "engine/settings/Files.h"
#include "engine/settings/Settings.h"
#include "engine/texture/AssetBundle.h"
#include "engine/texture/Caching.h"
#include "engine/web/WebTransport.h"
#include "tests/backend/cache/CacheFixture.h"
#include "tests/support/FrameFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace BackendTests {

// The cache fixture with a packaged folder and a persistent folder of this test's own, and every service of the
// packaged files, media, patches and localisation reset.
class PackagedFixture : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        // This also clears Engine::Settings, so it has to come before the persistent path and the
        // streaming folder are set below.
        ResetPackaged();
        // Process id and test name keep test processes running side by side out of each other's
        // files; remove_all then clears what an aborted run may have left under the same name.
        root_ = std::filesystem::temp_directory_path() /
                ("jewel-packaged-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Packaged());
        Engine::Settings::Set("persistent-data-path", (root_ / "persistent").string());
        Vorbex::Tools::Plexa::StreamingAssets::SetFolderForTests(Packaged().string());
    }

    void TearDown() override {
        // The services are reset before the folder they point into is deleted.
        ResetPackaged();
        Engine::WebTransport::ResetForTests();
        CacheFixture::TearDown();
        std::filesystem::remove_all(root_);
    }

    static void ResetPackaged() {
        Vorbex::Tools::Plexa::StreamingAssets::ResetForTests();
        Vorbex::Services::DevTools::Media::ResetForTests();
        Vorbex::Services::DevTools::PatchingApplier::ResetForTests();
        Vorbex::Services::DevTools::Language::LanguageConverter::ResetForTests();
        Vorbex::Services::DevTools::Language::LocalizedTranslate::ResetForTests();
        EnvironmentChecker::ResetForTests();
        Engine::AssetBundle::ResetForTests();
        Engine::Caching::ResetForTests();
        Engine::Settings::ResetForTests();
    }

    std::filesystem::path Packaged() const { return root_ / "pkg"; }
    const std::filesystem::path& Root() const { return root_; }

    // A packaged file (folders made as needed).
    void Write(const std::string& relative, std::string_view content) const {
        // The path must be relative: joining an absolute one would replace the packaged folder
        // instead of extending it.
        const auto file = Packaged() / relative;
        std::filesystem::create_directories(file.parent_path());
        Engine::Files::WriteAllTextAtomic(file, content);
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Packaged() / relative); }

    // Steps frames (letting the web transport work in between) until the promise settles; false when it never does.
    template <class T>
    static bool Settle(const Engine::Promise<T>& promise) {
        return TestSupport::SettleByFrames(promise, 0.25);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Needs a non-null error, so check for rejection first. An exception not derived from
    // std::exception passes through to the caller.
    static std::string ErrorText(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        }
    }

private:
    // Parent of the packaged folder, so a file placed directly in it lies outside what the
    // streaming assets may read.
    std::filesystem::path root_;
};

} // namespace BackendTests
