/*
 * Keeps one process-wide list of package ids, adding an entry for each request, repeats included,
 * until a reset clears it.
 */
#include "platform/appstore/AppStorePlugin.h"

namespace Platform::AppStore {

namespace {

std::vector<std::string>& Pages() {
    static std::vector<std::string> pages;
    return pages;
}

} // namespace

void AppStorePlugin::OpenAndroidStorePage(std::string_view androidPackageId) { Pages().emplace_back(androidPackageId); }

const std::vector<std::string>& AppStorePlugin::OpenedPages() { return Pages(); }

void AppStorePlugin::ResetForTests() { Pages().clear(); }

} // namespace Platform::AppStore
