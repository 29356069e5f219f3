/*
 * Requests the newest version of a package and opens its download address in the browser, turning
 * failures into a logged false.
 */
#include "devtools/buildtools/VorbexPackageManager.h"

#include "backend/request/RequestHandler.h"
#include "engine/settings/Application.h"
#include "foundation/json/JSONObject.h"
#include "foundation/log/DovixLog.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace Vorbex::Services::Nimbrel::VPM {

Engine::Promise<bool> VorbexPackageManager::DownloadLastPackage(const std::string& packageId) {
    using DevTools::Request::RequestHandler;
    using UI::Orlacon::DovixLog;
    auto parameters = std::make_shared<Libs::JSON::JSONObject>();
    parameters->Set("package_id", packageId);
    // This outer try covers what is thrown while the request is being started, when there is no
    // promise yet whose Catch could handle it.
    try {
        return RequestHandler::PostAsAdmin("/admin/package/get_last_version", parameters, true, false)
            .Then([](const RequestHandler::ResponsePtr& response) {
                std::optional<std::string> url;
                if (response && response->Data) {
                    const auto lastVersion = response->Data->Get("last_version");
                    // A missing or non-object "last_version" leaves `url` unset, so the one check
                    // below covers that case and an empty address alike.
                    if (!Libs::JSON::IsNullLike(lastVersion) && lastVersion->IsObject())
                        url = Libs::JSON::JSONNode::ToText(lastVersion->Get("url"));
                }
                // Throwing here hands the case to the Catch below, which logs it like a failed
                // request.
                if (!url || url->empty())
                    throw std::runtime_error("The reply holds no download address (last_version/url)");
                Engine::Application::OpenURL(*url);
                return true;
            })
            .Catch([](const std::exception_ptr& error) {
                DovixLog::LogError(error);
                return false;
            });
    } catch (...) {
        DovixLog::LogError(std::current_exception());
        return Engine::Promise<bool>::Resolved(false);
    }
}

} // namespace Vorbex::Services::Nimbrel::VPM
