#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::AppStore {

// Our stand-in for the native app-store plug-in: it opens the store page of an Android package id. Headless
// nothing opens; each page asked for is recorded.
class AppStorePlugin {
public:
    static void OpenAndroidStorePage(std::string_view androidPackageId);
    // The package ids asked for, in order.
    static const std::vector<std::string>& OpenedPages();
    static void ResetForTests();
};

} // namespace Platform::AppStore
