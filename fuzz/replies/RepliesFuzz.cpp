// Reads arbitrary text as the backend's replies: the envelope and the log-in reply, the application, the
// organisation and the players' profiles. A malformed envelope throws VorbexError only; every model that reads
// writes its JSON and log forms and clones itself.
#include "backend/account/SelfUser.h"
#include "backend/account/User.h"
#include "backend/application/Application.h"
#include "backend/application/Organization.h"
#include "backend/request/APIResponse.h"
#include "backend/request/LoginResponse.h"
#include "backend/request/VorbexError.h"
#include "engine/log/Log.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONErrors.h"
#include "foundation/json/JSONObject.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using Vorbex::Libs::JSON::JSONBasedClass;
using Vorbex::Libs::JSON::JSONObject;

void Exercise(const JSONBasedClass& model) {
    (void)model.ToJSON()->ToString();
    (void)model.ToString();
    (void)model.Clone();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Request = Vorbex::Services::DevTools::Request;
    using Vorbex::Libs::JSON::JSON;
    using Vorbex::Libs::JSON::JSONNODE_TYPE;
    static const bool quiet = [] {
        Engine::Log::SetSinks({});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each model reads a tree of its own: reading may fill in what is absent.
    auto fresh = [text]() -> std::shared_ptr<JSONObject> {
        try {
            auto root = JSON::Parse(text);
            if (!root || root->Tag() != JSONNODE_TYPE::Object) return nullptr;
            return root->AsObject();
        } catch (const Vorbex::Libs::JSON::JSONParseError&) {
            return nullptr;
        }
    };
    if (!fresh()) return 0;

    try {
        const Request::APIResponse response(fresh());
        Exercise(response);
        const Request::LoginResponse login(response);
        Exercise(login);
    } catch (const Request::VorbexError&) {
    }
    Exercise(Vorbex::Services::Nimbrel::Application(fresh()));
    Vorbex::Services::Nimbrel::Organization organization;
    organization.Init(fresh());
    Exercise(organization);
    Exercise(*std::make_shared<Vorbex::Services::MetaGame::User>(fresh()));
    Exercise(*std::make_shared<Vorbex::Services::MetaGame::SelfUser>(fresh()));
    return 0;
}
