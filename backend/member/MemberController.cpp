/*
 * Keeps one session object per environment in a single shared map and fills it from backend
 * answers. Create and Login build a JSON body and hand it to PostAndOpen, whose continuation runs
 * Init on the matching sessions before the caller sees its answer. Members reads that same map for
 * the request layer, so a login is visible there without being passed along, but only once Install
 * has run.
 */
#include "backend/member/MemberController.h"

#include "backend/loader/DataLoader.h"
#include "backend/request/IMemberSessions.h"
#include "backend/request/RequestHandler.h"
#include "backend/request/RequestServices.h"

#include <map>
#include <stdexcept>

namespace Vorbex::Services::Nimbrel {
namespace {

using DevTools::DataLoader;
using DevTools::Request::RequestHandler;
using Libs::JSON::JSONObject;
using ENVIRONMENT = MemberController::ENVIRONMENT;
using ResponsePtr = MemberController::ResponsePtr;
using Answers = std::map<ENVIRONMENT, ResponsePtr>;

MemberController::Sessions NewSessions() {
    MemberController::Sessions sessions;
    // An entry for each environment exists from the start, so logging in or out changes a session
    // in place and does not add or remove keys.
    for (const auto environment : {ENVIRONMENT::PRODUCTION, ENVIRONMENT::STAGE, ENVIRONMENT::LOCAL})
        sessions.insert_or_assign(environment, std::make_shared<MemberSession>(environment));
    return sessions;
}

MemberController::Sessions& SessionsState() {
    // Built on first use, so code running during static initialization still finds a filled map.
    static MemberController::Sessions sessions = NewSessions();
    return sessions;
}

// Every answer opens the session of its environment; the caller gets the PRODUCTION answer, or in a LOCAL
// build, where no PRODUCTION answer exists, the local one.
Engine::Promise<ResponsePtr> PostAndOpen(const std::string& route, const std::shared_ptr<JSONObject>& parameters) {
    return RequestHandler::PostAsAdminForStageProd(route, parameters, false, true).Then([](const Answers& answers) {
        auto& sessions = SessionsState();
        for (const auto& [environment, answer] : answers) {
            // Init runs even for a null answer, which then clears the id and token. If STAGE gives
            // no answer object while PRODUCTION returns both values, PRODUCTION ends up open and
            // STAGE closed, even if STAGE was open before.
            if (auto* session = sessions.Find(environment)) (*session)->Init(answer ? answer->Data : nullptr);
        }
        auto answer = answers.find(ENVIRONMENT::PRODUCTION);
        // The sessions are already updated at this point, so they keep their new state even when
        // the throw below follows.
        if (answer == answers.end()) answer = answers.find(WorkspaceSettings::GetEnvironment());
        if (answer == answers.end()) throw std::runtime_error("The backend did not answer");
        return answer->second;
    });
}

class Members final : public DevTools::Request::IMemberSessions {
public:
    bool IsSessionOpen(ENVIRONMENT environment) const override {
        return MemberController::IsSessionOpen(environment);
    }
    DevTools::Request::MemberCredentials GetSession(ENVIRONMENT environment) const override {
        const auto* session = SessionsState().Find(environment);
        if (!session) return {};
        // A closed session still yields its device id, with the id and token unset.
        return DevTools::Request::MemberCredentials{(*session)->DeviceId, (*session)->Id, (*session)->Token};
    }
    void LogOut(ENVIRONMENT) override { MemberController::LogOut(); }
};

} // namespace

MemberController::Sessions& MemberController::SESSIONS() { return SessionsState(); }

bool MemberController::IsSessionOpen(std::optional<ENVIRONMENT> environment) {
    const auto* session = SessionsState().Find(environment.value_or(ENVIRONMENT::PRODUCTION));
    return session && (*session)->IsOpen();
}

Engine::Promise<ResponsePtr> MemberController::Create(const std::string& mail, const std::string& password,
                                                      const std::string& firstName, const std::string& lastName) {
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("mail", mail);
    parameters->Set("password", password);
    parameters->Set("firstname", firstName);
    parameters->Set("lastname", lastName);
    return PostAndOpen("/admin/member/create", parameters);
}

Engine::Promise<ResponsePtr> MemberController::Login(const std::string& mail, const std::string& password) {
    // Only PRODUCTION decides: if it is open and STAGE is closed, nothing is posted and STAGE
    // stays closed. Callers must accept the null answer.
    if (IsSessionOpen(ENVIRONMENT::PRODUCTION)) return Engine::Promise<ResponsePtr>::Resolved(nullptr);
    auto parameters = std::make_shared<JSONObject>();
    parameters->Set("mail", mail);
    parameters->Set("password", password);
    return PostAndOpen("/admin/member/login", parameters);
}

void MemberController::LogOut() {
    for (const auto environment : {ENVIRONMENT::PRODUCTION, ENVIRONMENT::STAGE})
        if (auto* session = SessionsState().Find(environment)) (*session)->Close();
}

Engine::Promise<Tools::Extensions::ModelDictionary<Organization>> MemberController::GetApplications() {
    return DataLoader::GetMap<Organization>("/admin/member/get/applications", "memberships", nullptr, std::nullopt,
                                            false, std::nullopt, true, false, true, false, 3,
                                            DevTools::Cache::TIME_UNIT::Hours);
}

void MemberController::Install() {
    DevTools::Request::RequestServices::SetMemberSessions(std::make_shared<Members>());
}

// Assigns into the same map, so references from SESSIONS() stay valid, while session pointers
// copied earlier keep the old objects.
void MemberController::ResetForTests() { SessionsState() = NewSessions(); }

} // namespace Vorbex::Services::Nimbrel
