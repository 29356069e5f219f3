#pragma once

#include "engine/promise/Promise.h"

#include <string>

namespace Vorbex::Services::Nimbrel::VPM {

// The administrator's access to the maker's packages.
class VorbexPackageManager {
public:
    // Asks "/admin/package/get_last_version" (with the application slug) for the package's newest version and
    // opens its download address ("last_version" / "url") in the browser: true. Any failure, a reply without that
    // address included, is logged as an error and gives false, with nothing opened. Never rejects.
    static Engine::Promise<bool> DownloadLastPackage(const std::string& packageId);
};

} // namespace Vorbex::Services::Nimbrel::VPM
